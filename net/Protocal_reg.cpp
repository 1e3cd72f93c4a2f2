/*
 * Publishes the connection event codes as constants of a static class, so that scripts can compare
 * the code passed to Network.OnSocket by name. The values come from Protocal itself; only the doc
 * texts repeat the numbers and must follow any change there.
 */
#include "engine/reflect/ClassBuilder.h"
#include "net/Protocal.h"

namespace lumora {

void RegisterProtocalClasses() {
    engine::ClassRegistrar<Protocal> reg{
        "Protocal", [](auto& c) {
            c.Static().Doc("The event codes Network.OnSocket receives from the connection");
            c.StaticConst("Connect", Protocal::Connect).Doc("101: the connection is established");
            c.StaticConst("Exception", Protocal::Exception)
                .Doc("102: reading failed or the server closed the connection");
            c.StaticConst("Disconnect", Protocal::Disconnect).Doc("103: kept for scripts");
            c.StaticConst("ConnectOutTime", Protocal::ConnectOutTime).Doc("104: connecting failed");
            c.StaticConst("MessageError", Protocal::MessageError).Doc("105: kept for scripts");
        }};
}

}  // namespace lumora
