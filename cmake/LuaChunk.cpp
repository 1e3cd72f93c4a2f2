// Build step: a Lua file as a C++ header holding its text and the same compiled to LuaJIT
// bytecode, with its chunk name and line information, so a state loads it without parsing.
//   lumora_luachunk IN.lua CHUNKNAME NAME OUT.h  ->  lumora::luabind::chunks::k<NAME>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <lua.hpp>
#include <string>

namespace {

int Append(lua_State*, const void* p, size_t n, void* out) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(p), n);
    return 0;
}

void Bytes(std::ofstream& out, const std::string& bytes, bool withNul) {
    int col = 0;
    for (unsigned char c : bytes) {
        out << static_cast<int>(c) << ',';
        if (++col % 24 == 0) out << '\n';
    }
    if (withNul) out << '0';
    out << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s IN.lua CHUNKNAME NAME OUT.h\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in && !in.eof()) return 1;
    lua_State* L = luaL_newstate();
    if (luaL_loadbuffer(L, source.data(), source.size(), argv[2]) != 0) {
        std::fprintf(stderr, "%s: %s\n", argv[1], lua_tostring(L, -1));
        return 1;
    }
    std::string bytecode;
    if (lua_dump(L, Append, &bytecode) != 0 || bytecode.empty()) {
        std::fprintf(stderr, "%s: cannot be compiled\n", argv[1]);
        return 1;
    }
    lua_close(L);
    const std::string name = argv[3];
    std::ofstream out(argv[4], std::ios::binary);
    out << "// Generated from " << argv[1] << " by lumora_luachunk: do not edit.\n"
        << "#pragma once\n\nnamespace lumora::luabind::chunks {\n\n"
        << "struct " << name << "Chunk {\n"
        << "    char source[" << source.size() + 1 << "];\n"
        << "    unsigned char bytecode[" << bytecode.size() << "];\n};\n\n"
        << "inline constexpr " << name << "Chunk k" << name << " = {\n{\n";
    Bytes(out, source, true);
    out << "},\n{\n";
    Bytes(out, bytecode, false);
    out << "}};\n\n}  // namespace lumora::luabind::chunks\n";
    return out ? 0 : 1;
}
