#include "widgets/TextAutoScale.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"

namespace lumora {

namespace {
// Length as the scripts count it: UTF-16 units.
int Utf16Length(const std::string& s) {
    int n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        n += c >= 0xF0 ? 2 : 1;            // beyond the basic plane: a surrogate pair
    }
    return n;
}
}  // namespace

void TextAutoScale::Start() {
    initScale = transform()->localScale();
}

void TextAutoScale::Update() {
    auto text = gameObject()->GetComponent<engine::Text>();
    if (!text) return;
    if (text->text() != str) str = text->text();
    int n = Utf16Length(str);
    if (n > maxLength) {
        float d = unitScale * static_cast<float>(n - maxLength);
        transform()->setLocalScale({initScale.x - d, initScale.y - d, initScale.z - d});
    } else {
        transform()->setLocalScale(initScale);
    }
}

}  // namespace lumora
