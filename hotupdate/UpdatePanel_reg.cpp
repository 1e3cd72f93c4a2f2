// The script and template surface of the update panel.
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hotupdate/UpdatePanel.h"

namespace lumora {

void RegisterUpdatePanelClasses() {
    engine::ClassRegistrar<UpdatePanel> reg{
        "UpdatePanel", [](auto& c) {
            c.Base("LuaBehaviour");
            c.Constructor();
            c.Field("tipMessageBox", &UpdatePanel::tipMessageBox);
            c.Field("tipsText", &UpdatePanel::tipsText);
            c.Field("TipsButton", &UpdatePanel::TipsButton);
            c.Field("BarPanel", &UpdatePanel::BarPanel);
            c.Field("BarText", &UpdatePanel::BarText);
            c.Field("LoadText", &UpdatePanel::LoadText);
            c.Field("m_TotalCount", &UpdatePanel::m_TotalCount);
            c.Field("m_CurCount", &UpdatePanel::m_CurCount);
            c.Field("m_fileCount", &UpdatePanel::m_fileCount);
            c.Field("m_CurFileCount", &UpdatePanel::m_CurFileCount);
            c.Field("loadTextLen", &UpdatePanel::loadTextLen);
            c.Method("tipMessageBoxActivite", &UpdatePanel::tipMessageBoxActivite);
            c.Method("TipsButtonFun", &UpdatePanel::TipsButtonFun);
            c.Method("getRandomLoadText", &UpdatePanel::getRandomLoadText);
        }};
}

}  // namespace lumora
