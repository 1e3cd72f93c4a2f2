#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/layout/ILayoutElement.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/TextLayout.h"

namespace lumora::engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A text drawn with real glyph metrics: one quad (six stream vertices) per visible glyph.
class Text : public Graphic, public ILayoutElement {
public:
    // Field copy for Instantiate.
    Text(const Text&) = default;
    Text() = default;
    const char* TypeName() const override { return "Text"; }

    const std::string& text() const { return m_text; }
    void setText(std::string t);
    const std::shared_ptr<Font>& font() const;
    void setFont(std::shared_ptr<Font> f);
    int fontSize() const { return m_fontSize; }
    void setFontSize(int s);
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment() const { return m_alignment; }
    void setAlignment(TextAnchor a);
    float lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(float s);
    HorizontalWrapMode horizontalOverflow() const { return m_hWrap; }
    void setHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool supportRichText = true;
    bool resizeTextForBestFit = false;

    // Size the text wants with no wrapping (width) and at its rectangle's width (height).
    float preferredWidth() override;
    float preferredHeight() override;
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() override { return 0; }
    float flexibleWidth() override { return -1; }
    float minHeight() override { return 0; }
    float flexibleHeight() override { return -1; }
    int layoutPriority() override { return 0; }
    // The font's glyph atlas: glyph quads carry its coordinates.
    std::shared_ptr<Texture2D> mainTexture() const override;
    // The glyph layout of the last rebuild.
    const TextLayoutResult& layout() const { return m_layout; }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    bool MeshStale() const override;

private:
    void Lay(float width, float height, bool wrap, TextLayoutResult& out);
    std::string m_text;
    std::shared_ptr<Font> m_font;
    int m_fontSize = 14;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    float m_lineSpacing = 1;
    HorizontalWrapMode m_hWrap = HorizontalWrapMode::Wrap;
    TextLayoutResult m_layout;
    TextLayoutResult m_measure;
    std::string m_plain;
    std::vector<RichColorRun> m_runs;
    // The atlas generation the mesh's texture coordinates belong to.
    int m_atlasGeneration = -1;
};

}  // namespace lumora::engine
