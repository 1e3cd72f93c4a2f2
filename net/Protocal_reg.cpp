#include "engine/reflect/ClassBuilder.h"
#include "net/Protocal.h"

namespace lumora {

void RegisterProtocalClasses() {
    engine::ClassRegistrar<Protocal> reg{"Protocal", [](auto& c) {
                                             c.Static();
                                             c.StaticConst("Connect", Protocal::Connect);
                                             c.StaticConst("Exception", Protocal::Exception);
                                             c.StaticConst("Disconnect", Protocal::Disconnect);
                                             c.StaticConst("ConnectOutTime",
                                                           Protocal::ConnectOutTime);
                                             c.StaticConst("MessageError", Protocal::MessageError);
                                         }};
}

}  // namespace lumora
