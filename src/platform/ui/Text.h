#pragma once

#include "platform/ui/Graphic.h"

#include <string>

namespace Platform
{

enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A TrueType label. Sizes are canvas units; the glyphs are rasterised at the screen's resolution, once per size
// the text keeps (while an animation scales it, the texture of its unscaled size is stretched).
class Text : public Graphic
{
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { Restyle(_text, std::move(text)); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { Restyle(_fontSize, size); }
    bool Bold() const { return _bold; }
    void SetBold(bool bold) { Restyle(_bold, bold); }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { Restyle(_alignment, alignment); }
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap) { Restyle(_wrap, wrap); }
    // Shrinks the font (down to half) until the text fits the rectangle.
    void SetBestFit(bool bestFit) { Restyle(_bestFit, bestFit); }
    bool BestFit() const { return _bestFit; }
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing) { Restyle(_lineSpacing, spacing); }

    void Draw(Renderer& renderer, float alpha) override;

private:
    std::string _text;
    float _fontSize = 40;
    bool _bold = false;
    TextAnchor _alignment = TextAnchor::MiddleCenter;
    bool _wrap = true;
    bool _bestFit = false;
    float _lineSpacing = 1;
};

} // namespace Platform
