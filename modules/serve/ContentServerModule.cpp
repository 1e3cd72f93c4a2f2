// The loadable content server (lumora-serve.so): the development commands that serve load it, so
// the HTTP library is never part of the player's start.
#include "tools/ContentServer.h"
#include "tools/ServeModule.h"

extern "C" __attribute__((visibility("default"))) lumora::tools::ContentServing*
lumora_make_content_server(const lumora::tools::fs::path& root,
                           const lumora::tools::ContentServer::Options& options) {
    return new lumora::tools::ContentServer(root, options);
}

// The entry point must keep the loader's type.
static_assert(
    std::is_same_v<decltype(&lumora_make_content_server), lumora::tools::MakeContentServer>);
