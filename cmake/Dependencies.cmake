# Every outside library comes from Debian's packages (scripts/setup installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(PNG REQUIRED)
find_package(Protobuf REQUIRED)
find_package(GTest REQUIRED)
pkg_check_modules(LUAJIT REQUIRED IMPORTED_TARGET luajit)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
find_package(box2d REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)
# Debian builds cpp-httplib as a library; its pkg-config flags must match the library's build.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

# The Lua modules' pkg-config files want a second Lua ABI; find the archives directly.
foreach(mod lpeg socket mime cjson)
  find_library(LUA_MOD_${mod} NAMES liblua5.1-${mod}.a lua5.1-${mod} REQUIRED)
endforeach()
# The protobuf libraries are linked from their archives: as shared objects they cost the
# player's start about a millisecond of symbol binding and constructors for a module only some
# scripts load, and the archives carry only what the pb module uses.
find_library(PROTOC_LIB NAMES libprotoc.a REQUIRED)
find_library(PROTOBUF_LIB NAMES libprotobuf.a REQUIRED)
find_package(ZLIB REQUIRED)
# Likewise the XML reader and stb, whose archives Debian ships: two shared objects fewer to load
# and bind on every start.
find_library(PUGIXML_ARCHIVE NAMES libpugixml.a REQUIRED)
add_library(lumora_pugixml INTERFACE)
target_include_directories(lumora_pugixml INTERFACE ${PUGIXML_INCLUDE_DIRS})
target_link_libraries(lumora_pugixml INTERFACE ${PUGIXML_ARCHIVE})
find_library(STB_ARCHIVE NAMES libstb.a REQUIRED)
add_library(lumora_stb INTERFACE)
target_include_directories(lumora_stb INTERFACE ${STB_INCLUDE_DIRS})
target_compile_options(lumora_stb INTERFACE ${STB_CFLAGS_OTHER})
target_link_libraries(lumora_stb INTERFACE ${STB_ARCHIVE} m)

add_library(lumora_deps_engine INTERFACE)
target_link_libraries(lumora_deps_engine INTERFACE
  Threads::Threads OpenSSL::Crypto CURL::libcurl SQLite::SQLite3 PNG::PNG
  PkgConfig::LIBZIP PkgConfig::SNDFILE PkgConfig::FREETYPE lumora_pugixml PkgConfig::HTTPLIB ZLIB::ZLIB)
target_compile_definitions(lumora_deps_engine INTERFACE ASIO_STANDALONE)
add_library(lumora::deps_engine ALIAS lumora_deps_engine)

add_library(lumora_deps_lua INTERFACE)
target_link_libraries(lumora_deps_lua INTERFACE
  ${LUA_MOD_lpeg} ${LUA_MOD_socket} ${LUA_MOD_mime} ${LUA_MOD_cjson}
  PkgConfig::LUAJIT ${PROTOC_LIB} ${PROTOBUF_LIB} ZLIB::ZLIB Threads::Threads ${CMAKE_DL_LIBS})
add_library(lumora::deps_lua ALIAS lumora_deps_lua)

add_library(lumora_deps_app INTERFACE)
target_link_libraries(lumora_deps_app INTERFACE Threads::Threads)
add_library(lumora::deps_app ALIAS lumora_deps_app)
