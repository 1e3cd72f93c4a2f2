/*
 * Renders a message as three labelled parts; a nil body or absent type prints as null, while an
 * empty type string prints as nothing.
 */
#include "core/Message.h"

namespace lumora {

std::string Message::ToString() const {
    std::string s = "Notification Name: " + m_name;
    s += "\nBody:";
    s += m_body.isNil() ? std::string("null") : m_body.ToString();
    s += "\nType:";
    s += m_type ? *m_type : std::string("null");
    return s;
}

}  // namespace lumora
