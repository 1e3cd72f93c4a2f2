#pragma once

#include <string>
#include <utility>
#include <vector>

namespace lumora::engine {

// Asset failures go to the engine console (the current engine's, see Debug); they never throw
// out of the loaders, the caller gets an empty result instead.
void AssetLogError(const std::string& message);
void AssetLogWarning(const std::string& message);

// Background loads must not touch the console from their worker: while one of these lives on a
// thread, that thread's messages are kept, and Flush() (on the main thread) logs them.
class AssetLogCapture {
public:
    AssetLogCapture();
    ~AssetLogCapture();
    AssetLogCapture(const AssetLogCapture&) = delete;
    AssetLogCapture& operator=(const AssetLogCapture&) = delete;
    std::vector<std::pair<bool, std::string>> Take();  // (isError, text)

    static void Flush(const std::vector<std::pair<bool, std::string>>& messages);

private:
    std::vector<std::pair<bool, std::string>> m_messages;
    AssetLogCapture* m_previous;
};

}  // namespace lumora::engine
