#pragma once

#include <string>
#include <vector>

// SDL_ttf's font handle; only the renderer's own files see the library.
struct _TTF_Font;

namespace Platform
{

// The lines of one text as a font sets them: greedy word wrap at a width (none when it is <= 0), explicit line
// breaks always break, and a word wider than the box is broken between characters (UTF-8 aware).
struct TextLayout
{
    std::vector<std::string> Lines;
    std::vector<int> Widths; // of each line, in pixels
    int Width = 0;           // of the widest line
    int Height = 0;
    int LineStep = 0; // from one line's top to the next

    static TextLayout Set(_TTF_Font* font, const std::string& text, int wrapPixels, float lineSpacing);
    // One line the font has set already, `width` pixels wide.
    static TextLayout OneLine(_TTF_Font* font, std::string line, int width, float lineSpacing);
    // 0 for an empty line or one the font cannot measure.
    static int LineWidth(_TTF_Font* font, const std::string& line);

private:
    void AddLine(std::string line, int width);
    void SpaceLines(_TTF_Font* font, float lineSpacing); // the line step and the height, once the lines are in
};

} // namespace Platform
