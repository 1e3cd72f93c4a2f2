/*
 * Turns .proto texts held in memory into one serialized FileDescriptorSet. The given texts sit
 * behind a source tree and the library's built-in types behind a second database; one descriptor
 * pool draws on both, so asking it for a file by name is what parses and links that file and its
 * imports. Problems met on the way gather as text in one collector. If it stays empty, the files
 * are written out with imports first. The pool and its databases live for a single call.
 */
#include "luabind/modules/pb/ProtoCompiler.h"

#include <google/protobuf/any.pb.h>
#include <google/protobuf/api.pb.h>
#include <google/protobuf/compiler/importer.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/descriptor_database.h>
#include <google/protobuf/duration.pb.h>
#include <google/protobuf/empty.pb.h>
#include <google/protobuf/field_mask.pb.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/source_context.pb.h>
#include <google/protobuf/struct.pb.h>
#include <google/protobuf/timestamp.pb.h>
#include <google/protobuf/type.pb.h>
#include <google/protobuf/wrappers.pb.h>

#include <climits>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

namespace lumora::luabind::pb {
namespace {

namespace gpb = google::protobuf;

class MemorySourceTree : public gpb::compiler::SourceTree {
public:
    // Copies the names but only views the texts. When two sources share a name, emplace keeps the
    // first.
    explicit MemorySourceTree(const std::vector<ProtoSource>& sources) {
        for (const auto& s : sources) files_.emplace(s.name, s.text);
    }
    // The caller owns the returned stream, which reads the text in place. Null for an unknown name
    // lets the database go on to its fallback, the well-known types.
    gpb::io::ZeroCopyInputStream* Open(const std::string& filename) override {
        auto it = files_.find(filename);
        if (it == files_.end()) return nullptr;
        return new gpb::io::ArrayInputStream(it->second.data(),
                                             static_cast<int>(it->second.size()));
    }
    std::string GetLastErrorMessage() override { return "File not found."; }

private:
    std::unordered_map<std::string, std::string_view> files_;
};

class CompileErrors : public gpb::compiler::MultiFileErrorCollector {
public:
    void AddError(const std::string& filename, int line, int column,
                  const std::string& message) override {
        if (!text.empty()) text += '\n';
        text += filename;
        if (line >= 0) text += ":" + std::to_string(line + 1) + ":" + std::to_string(column + 1);
        text += ": " + message;
    }
    std::string text;
};

// The well-known types reach the generated pool from their own objects in the protobuf archive,
// which a static link keeps only when something names them: name one message of each file.
void KeepWellKnownTypes() {
    static const gpb::Descriptor* const kept[] = {
        gpb::Any::descriptor(),       gpb::Api::descriptor(),
        gpb::Duration::descriptor(),  gpb::Empty::descriptor(),
        gpb::FieldMask::descriptor(), gpb::SourceContext::descriptor(),
        gpb::Struct::descriptor(),    gpb::Timestamp::descriptor(),
        gpb::Type::descriptor(),      gpb::Int32Value::descriptor()};
    (void)kept;
}

void AddWithImports(const gpb::FileDescriptor* f,
                    std::unordered_set<const gpb::FileDescriptor*>& done,
                    gpb::FileDescriptorSet& set) {
    // Marking the file before the descent writes a shared import once: if a and b both import c,
    // the set receives c, a, b.
    if (!done.insert(f).second) return;
    for (int i = 0; i < f->dependency_count(); ++i) AddWithImports(f->dependency(i), done, set);
    f->CopyTo(set.add_file());
}

}  // namespace

bool ProtoCompiler::Compile(const std::vector<ProtoSource>& sources, std::string& setBytes,
                            std::string& error) {
    // ArrayInputStream takes its size as an int, so a longer text has to be turned away before
    // Open casts it.
    for (const auto& s : sources) {
        if (s.text.size() > static_cast<size_t>(INT_MAX)) {
            error = s.name + ": text larger than 2 GB";
            return false;
        }
    }
    KeepWellKnownTypes();
    MemorySourceTree tree(sources);
    CompileErrors errors;
    // Each object here keeps pointers to those declared before it, so the order of declaration
    // also gives the right order of destruction.
    gpb::DescriptorPoolDatabase wellKnown(*gpb::DescriptorPool::generated_pool());
    gpb::compiler::SourceTreeDescriptorDatabase database(&tree, &wellKnown);
    database.RecordErrorsTo(&errors);
    gpb::DescriptorPool pool(&database, database.GetValidationErrorCollector());
    // Without this a missing weak import would be replaced by a placeholder instead of failing the
    // build.
    pool.EnforceWeakDependencies(true);

    std::vector<const gpb::FileDescriptor*> files;
    for (const auto& s : sources) {
        const gpb::FileDescriptor* f = pool.FindFileByName(s.name);
        // The general message is added only when the collector has nothing yet, so a failed lookup
        // never ends without an error text.
        if (f)
            files.push_back(f);
        else if (errors.text.empty())
            errors.AddError(s.name, -1, 0, "cannot compile");
    }
    // One problem fails the whole compile, even if other files were built; setBytes is left
    // untouched.
    if (!errors.text.empty()) {
        error = errors.text;
        return false;
    }
    gpb::FileDescriptorSet set;
    std::unordered_set<const gpb::FileDescriptor*> done;
    for (const auto* f : files) AddWithImports(f, done, set);
    if (!set.SerializeToString(&setBytes)) {
        error = "cannot serialize the descriptor set";
        return false;
    }
    return true;
}

std::string ProtoCompiler::DefaultName(std::string_view text) {
    uint32_t h = 2166136261u;  // FNV-1a
    // The unsigned type matters: a signed char above 127 would be sign-extended and change the
    // hash. The text "a" gives input_e40c292c.proto.
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    char name[32];
    snprintf(name, sizeof name, "input_%08x.proto", h);
    return name;
}

}  // namespace lumora::luabind::pb
