// The script and template surface of the update panel.
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hotupdate/UpdatePanel.h"

namespace lumora {

// The quoted names are what scripts and templates use, so changing one breaks them even when the
// C++ member stays the same. Members left out here, such as LoadingEffect and loadTextArray, are
// not offered by this registration.
void RegisterUpdatePanelClasses() {
    engine::ClassRegistrar<UpdatePanel> reg{
        "UpdatePanel", [](auto& c) {
            c.Base("LuaBehaviour")
                .Doc(
                    "The start-up screen: the update's progress bar, status lines and one tip "
                    "button");
            c.Constructor().Doc("A new update panel, for AddComponent");
            // The panel checks this and the other five object fields with IsAlive before it uses
            // them.
            c.Field("tipMessageBox", &UpdatePanel::tipMessageBox).Doc("The tip box");
            c.Field("tipsText", &UpdatePanel::tipsText).Doc("The tip box's message");
            c.Field("TipsButton", &UpdatePanel::TipsButton).Doc("The tip box's only button");
            c.Field("BarPanel", &UpdatePanel::BarPanel).Doc("The progress bar, 0 to 1");
            c.Field("BarText", &UpdatePanel::BarText).Doc("The status line over the bar");
            c.Field("LoadText", &UpdatePanel::LoadText).Doc("The line of the checking phase");
            // While this is 0 or less, step and size messages change neither the bar nor its
            // texts.
            c.Field("m_TotalCount", &UpdatePanel::m_TotalCount)
                .Doc("The current phase's total: steps, or bytes");
            c.Field("m_CurCount", &UpdatePanel::m_CurCount).Doc("Steps done in the current phase");
            c.Field("m_fileCount", &UpdatePanel::m_fileCount).Doc("Files to download");
            c.Field("m_CurFileCount", &UpdatePanel::m_CurFileCount).Doc("Files downloaded");
            // One below the number of texts, 7 for the built-in eight, because getRandomLoadText
            // passes it as the upper bound of its random index.
            c.Field("loadTextLen", &UpdatePanel::loadTextLen)
                .Doc("How many loading texts there are");
            c.Method("tipMessageBoxActivite", &UpdatePanel::tipMessageBoxActivite)
                .Doc("Shows or hides the tip box; a non-empty text replaces its message",
                     {"show", "text"});
            // Start connects the button to this same method, so a script call acts exactly like a
            // click.
            c.Method("TipsButtonFun", &UpdatePanel::TipsButtonFun)
                .Doc("The tip button's action: retry, or fetch the new package");
            c.Method("getRandomLoadText", &UpdatePanel::getRandomLoadText)
                .Doc("A random loading text");
        }};
}

}  // namespace lumora
