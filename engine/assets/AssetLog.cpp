/*
 * Routes asset messages to the console, or into a buffer while an AssetLogCapture lives on the
 * calling thread. The sink is thread-local, so a worker's capture leaves other threads' messages
 * alone. The requests take the worker's messages at its end and flush them from Finish().
 */
#include "engine/assets/AssetLog.h"

#include "engine/log/Console.h"

namespace lumora::engine {

namespace {
thread_local AssetLogCapture* t_capture = nullptr;
thread_local std::vector<std::pair<bool, std::string>>* t_sink = nullptr;

void Emit(bool error, const std::string& message) {
    if (t_sink) {
        t_sink->emplace_back(error, message);
        return;
    }
    if (error)
        Debug::LogError(message);
    else
        Debug::LogWarning(message);
}
}  // namespace

void AssetLogError(const std::string& message) {
    Emit(true, message);
}
void AssetLogWarning(const std::string& message) {
    Emit(false, message);
}

AssetLogCapture::AssetLogCapture() : m_previous(t_capture) {
    t_capture = this;
    t_sink = &m_messages;
}

// Captures nest like a stack and must be destroyed in reverse order, so that t_sink returns to one
// that is still alive.
AssetLogCapture::~AssetLogCapture() {
    t_capture = m_previous;
    t_sink = m_previous ? &m_previous->m_messages : nullptr;
}

std::vector<std::pair<bool, std::string>> AssetLogCapture::Take() {
    return std::exchange(m_messages, {});
}

// Goes through Emit(), so flushing inside another capture lands in that capture, not on the
// console.
void AssetLogCapture::Flush(const std::vector<std::pair<bool, std::string>>& messages) {
    for (const auto& [error, text] : messages) Emit(error, text);
}

}  // namespace lumora::engine
