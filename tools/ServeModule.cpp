/*
 * Opens a shared library beside the executable on the first request, looks up its factory
 * function, and calls that function for each server wanted.
 */
#include "tools/ServeModule.h"

#include <dlfcn.h>

#include <mutex>
#include <system_error>

#include "tools/ToolError.h"

namespace lumora::tools {

namespace {

fs::path ModulePath() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // If the link to the running executable cannot be read, the module is looked for in the
    // current directory instead.
    return (ec ? fs::current_path(ec) : exe.parent_path()) / kServeModuleFile;
}

}  // namespace

std::unique_ptr<ContentServing> LoadContentServer(const fs::path& root,
                                                  const ContentServer::Options& options) {
    // Loaded once and kept for the process: servers made from it may outlive any caller.
    static std::once_flag once;
    static MakeContentServer make = nullptr;
    static std::string failure;
    // A failed load returns normally rather than throwing, which spends the once flag: later calls
    // throw the same stored text and do not try again.
    std::call_once(once, [] {
        const fs::path path = ModulePath();
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = ::dlerror();
            failure = "cannot load the content server module " + path.string() + ": " +
                      (why ? why : "unknown error");
            return;
        }
        make = reinterpret_cast<MakeContentServer>(::dlsym(handle, kServeModuleEntry));
        if (!make)
            failure = "the content server module " + path.string() + " has no entry point " +
                      kServeModuleEntry;
    });
    if (!make) throw ToolError(failure);
    // The factory hands back a raw pointer; the unique_ptr owns the server from here.
    return std::unique_ptr<ContentServing>(make(root, options));
}

}  // namespace lumora::tools
