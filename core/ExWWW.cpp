#include "core/ExWWW.h"

#include "core/Util.h"

namespace lumora {

std::shared_ptr<engine::WebRequest> ExWWW::WWW(const std::string& url,
                                               engine::ThreadPriority priority) {
    return engine::WebRequest::Get(url, priority);
}

std::shared_ptr<engine::WebRequest> ExWWW::WWW(const std::string& url, const engine::WWWForm& form,
                                               engine::ThreadPriority priority) {
    return engine::WebRequest::Post(url, form, priority);
}

const std::string& ExWWW::t1() {
    static const std::string text = "&t=" + std::to_string(Util::LocalTicks());
    return text;
}

const std::string& ExWWW::t2() {
    static const std::string text = "?t=" + std::to_string(Util::LocalTicks());
    return text;
}

}  // namespace lumora
