/*
 * Splits a text into lines that fit a width and measures the block they form. Set cuts at line
 * breaks, keeps paragraphs that fit whole and sends wider ones through WrapParagraph. Lines enter
 * through AddLine, which keeps Lines and Widths index for index. SpaceLines comes last, since the
 * height depends on the number of lines.
 */
#include "platform/render/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Platform
{

namespace
{

// Byte length of the UTF-8 sequence that starts with `lead`.
int Utf8Length(unsigned char lead)
{
    if (lead < 0x80)
    {
        return 1;
    }
    // The lead byte's top bits tell the length: 0xC3 shifted by five is 6, so two bytes.
    if ((lead >> 5) == 0x6)
    {
        return 2;
    }
    if ((lead >> 4) == 0xE)
    {
        return 3;
    }
    if ((lead >> 3) == 0x1E)
    {
        return 4;
    }
    // A stray or invalid byte counts as one, so callers still move forward.
    return 1;
}

template <class AddLine>
void WrapParagraph(TTF_Font* font, const std::string& paragraph, int wrapPixels, AddLine& addLine)
{
    std::string line;
    // A single word wider than the box is broken between characters.
    auto breakLongLine = [&]()
    {
        // With characters 10 pixels wide and a box of 100, a word of 25 gives two lines of 10 and
        // leaves 5 in `line` for the next word to join.
        while (TextLayout::LineWidth(font, line) > wrapPixels)
        {
            // The first character is taken unmeasured, so each round removes something even when
            // the box is narrower than one character.
            size_t cut = static_cast<size_t>(Utf8Length(static_cast<unsigned char>(line[0])));
            while (cut < line.size())
            {
                const size_t after = cut + static_cast<size_t>(Utf8Length(static_cast<unsigned char>(line[cut])));
                if (TextLayout::LineWidth(font, line.substr(0, after)) > wrapPixels)
                {
                    break;
                }
                cut = after;
            }
            // Nothing remains to split off; the text stays the current line, and no empty line
            // follows it.
            if (cut >= line.size())
            {
                return;
            }
            addLine(line.substr(0, cut));
            line.erase(0, cut);
        }
    };
    size_t position = 0;
    while (position < paragraph.size())
    {
        size_t wordEnd = paragraph.find(' ', position);
        if (wordEnd == std::string::npos)
        {
            wordEnd = paragraph.size();
        }
        std::string word = paragraph.substr(position, wordEnd - position);
        // Skips one space only. In "a  b" the second space yields an empty word, which puts both
        // spaces back between the letters.
        position = wordEnd + 1;
        std::string candidate = line.empty() ? word : line + " " + word;
        if (line.empty() || TextLayout::LineWidth(font, candidate) <= wrapPixels)
        {
            line = std::move(candidate);
        }
        else
        {
            addLine(std::move(line));
            line = std::move(word);
        }
        breakLongLine();
    }
    addLine(std::move(line));
}

} // namespace

int TextLayout::LineWidth(TTF_Font* font, const std::string& line)
{
    int width = 0;
    int height = 0;
    if (line.empty() || TTF_SizeUTF8(font, line.c_str(), &width, &height) != 0)
    {
        return 0;
    }
    return width;
}

void TextLayout::AddLine(std::string line, int width)
{
    Width = std::max(Width, width);
    Widths.push_back(width);
    Lines.push_back(std::move(line));
}

void TextLayout::SpaceLines(TTF_Font* font, float lineSpacing)
{
    const int lines = static_cast<int>(Lines.size());
    // At least one pixel, so a zero or negative spacing cannot stack lines or reverse them.
    LineStep = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * lineSpacing)));
    // The last line counts with its full font height: three lines at a step of 20 and a height of
    // 24 make 2 * 20 + 24 = 64.
    Height = lines > 0 ? (lines - 1) * LineStep + TTF_FontHeight(font) : 0;
}

TextLayout TextLayout::OneLine(TTF_Font* font, std::string line, int width, float lineSpacing)
{
    TextLayout layout;
    // The caller's width is stored as given, which saves measuring the line again.
    layout.AddLine(std::move(line), width);
    layout.SpaceLines(font, lineSpacing);
    return layout;
}

TextLayout TextLayout::Set(TTF_Font* font, const std::string& text, int wrapPixels, float lineSpacing)
{
    TextLayout layout;
    auto addLine = [&](std::string line)
    {
        const int width = LineWidth(font, line);
        layout.AddLine(std::move(line), width);
    };
    size_t start = 0;
    // The <= lets an empty text give one empty line, and "a\n" give "a" and an empty line.
    while (start <= text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
        {
            end = text.size();
        }
        std::string paragraph = text.substr(start, end - start);
        // A "\r\n" break leaves its "\r" at the end of the paragraph, where it would be measured
        // and drawn.
        if (!paragraph.empty() && paragraph.back() == '\r')
        {
            paragraph.pop_back();
        }
        if (wrapPixels <= 0 || LineWidth(font, paragraph) <= wrapPixels)
        {
            addLine(std::move(paragraph));
        }
        else
        {
            WrapParagraph(font, paragraph, wrapPixels, addLine);
        }
        start = end + 1;
    }
    layout.SpaceLines(font, lineSpacing);
    return layout;
}

} // namespace Platform
