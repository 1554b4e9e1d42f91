#include "platform/render/Renderer.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/FontLocator.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpritePixels.h"
#include "platform/render/TextLayout.h"
#include "platform/storage/AssetFile.h"
#include "platform/storage/Debug.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/OverlayCanvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Platform
{

namespace
{

constexpr long TEXT_CACHE_FRAMES = 300; // a text not drawn for this many frames is dropped
constexpr long SWEEP_EVERY_FRAMES = 60;
constexpr int MAX_FONT_PIXELS = 512; // larger requests are drawn scaled up from this size

Uint8 ToByte(float channel)
{
    return static_cast<Uint8>(std::lround(Clamp01(channel) * 255.0f));
}

SDL_Color ToSdl(Color color)
{
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

struct TextEntry
{
    SDL_Texture* Texture = nullptr;
    int Width = 0;
    int Height = 0;
    long LastUsed = 0;
};

struct FontEntry
{
    TTF_Font* Font = nullptr;
    long LastUsed = 0;
};

} // namespace

struct Renderer::Impl
{
    SDL_Window* Window = nullptr;
    SDL_Renderer* Sdl = nullptr;
    SDL_Surface* Surface = nullptr; // offscreen target
    bool OwnsVideo = false;
    bool TtfReady = false;
    int Width = 0;
    int Height = 0;
    long Frame = 0;
    Color LastClear = Color::Black();

    std::unordered_map<std::string, SDL_Texture*> SpriteTextures; // by file; null = could not be made
    std::unordered_map<std::string, TextEntry> Texts;
    std::map<std::pair<int, bool>, FontEntry> Fonts;
    std::vector<SDL_Rect> Clips;
    bool FontProblemLogged = false;

    ~Impl()
    {
        ClearCaches();
        for (auto& [key, entry] : Fonts)
        {
            TTF_CloseFont(entry.Font);
        }
        Fonts.clear();
        if (Sdl != nullptr)
        {
            SDL_DestroyRenderer(Sdl);
        }
        if (Window != nullptr)
        {
            SDL_DestroyWindow(Window);
        }
        if (Surface != nullptr)
        {
            SDL_FreeSurface(Surface);
        }
        if (TtfReady)
        {
            TTF_Quit();
        }
        if (OwnsVideo)
        {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }

    void ClearCaches()
    {
        for (auto& [file, texture] : SpriteTextures)
        {
            if (texture != nullptr)
            {
                SDL_DestroyTexture(texture);
            }
        }
        SpriteTextures.clear();
        for (auto& [key, entry] : Texts)
        {
            SDL_DestroyTexture(entry.Texture);
        }
        Texts.clear();
    }

    bool PrepareCommon()
    {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        if (TTF_Init() == 0)
        {
            TtfReady = true;
        }
        else
        {
            Debug::LogError(std::string("text cannot be drawn: ") + TTF_GetError());
        }
        IMG_Init(IMG_INIT_PNG);
        return true;
    }

    void RefreshOutputSize()
    {
        if (Sdl != nullptr)
        {
            SDL_GetRendererOutputSize(Sdl, &Width, &Height);
        }
    }

    // World (canvas units, y up) to renderer pixels (y down).
    SDL_FPoint ToPixels(Vector2 world) const
    {
        const Vector2 screen = Canvas::WorldToScreen(world);
        const float sx = Canvas::ScreenWidth() > 0 ? static_cast<float>(Width) / Canvas::ScreenWidth() : 1.0f;
        const float sy = Canvas::ScreenHeight() > 0 ? static_cast<float>(Height) / Canvas::ScreenHeight() : 1.0f;
        return {screen.x * sx, static_cast<float>(Height) - screen.y * sy};
    }

    // Renderer pixels per canvas unit.
    float PixelScale() const
    {
        const float sy = Canvas::ScreenHeight() > 0 ? static_cast<float>(Height) / Canvas::ScreenHeight() : 1.0f;
        const float scale = Canvas::ScaleFactor() * sy;
        return scale > 0 ? scale : 1.0f;
    }

    bool ClippedAway() const { return !Clips.empty() && (Clips.back().w <= 0 || Clips.back().h <= 0); }

    void ApplyClip()
    {
        if (Clips.empty())
        {
            SDL_RenderSetClipRect(Sdl, nullptr);
        }
        else
        {
            SDL_RenderSetClipRect(Sdl, &Clips.back());
        }
    }

    void Quad(SDL_Texture* texture, const std::array<SDL_FPoint, 4>& corners, Color color, std::array<float, 4> uv)
    {
        if (ClippedAway() || color.a <= 0)
        {
            return;
        }
        const SDL_Color tint = ToSdl(color);
        constexpr float EPSILON = 0.01f;
        const bool axisAligned =
            std::fabs(corners[0].x - corners[1].x) < EPSILON && std::fabs(corners[2].x - corners[3].x) < EPSILON &&
            std::fabs(corners[1].y - corners[2].y) < EPSILON && std::fabs(corners[0].y - corners[3].y) < EPSILON;
        if (axisAligned)
        {
            // The common case goes through the blitters: exact, fast, and filtered when scaled.
            // Edges snap to whole pixels, so pieces that meet (the cells of a nine-slice) leave no seam between them.
            const float left = std::round(std::min(corners[0].x, corners[2].x));
            const float top = std::round(std::min(corners[1].y, corners[0].y));
            const float right = std::round(std::max(corners[0].x, corners[2].x));
            const float bottom = std::round(std::max(corners[1].y, corners[0].y));
            const SDL_FRect target{left, top, right - left, bottom - top};
            if (target.w <= 0 || target.h <= 0)
            {
                return;
            }
            if (texture == nullptr)
            {
                SDL_SetRenderDrawColor(Sdl, tint.r, tint.g, tint.b, tint.a);
                SDL_RenderFillRectF(Sdl, &target);
                return;
            }
            int flip = SDL_FLIP_NONE;
            if (corners[2].x < corners[0].x)
            {
                flip |= SDL_FLIP_HORIZONTAL;
            }
            if (corners[0].y < corners[1].y)
            {
                flip |= SDL_FLIP_VERTICAL;
            }
            const SDL_Rect source = SourceRect(texture, uv);
            if (source.w <= 0 || source.h <= 0)
            {
                return;
            }
            SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
            SDL_SetTextureAlphaMod(texture, tint.a);
            // The software renderer's Ex path goes through temporary surfaces; a plain copy does not.
            if (flip == SDL_FLIP_NONE)
            {
                SDL_RenderCopyF(Sdl, texture, &source, &target);
            }
            else
            {
                SDL_RenderCopyExF(Sdl, texture, &source, &target, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
            }
            return;
        }
        if (texture != nullptr && Surface != nullptr && !SoftwareGeometrySafe(texture))
        {
            CopyRotated(texture, corners, tint, uv);
            return;
        }
        // Corners: bottom-left, top-left, top-right, bottom-right; uv v runs down.
        const std::array<SDL_Vertex, 4> vertices = {
            SDL_Vertex{corners[0], tint, {uv[0], uv[3]}},
            SDL_Vertex{corners[1], tint, {uv[0], uv[1]}},
            SDL_Vertex{corners[2], tint, {uv[2], uv[1]}},
            SDL_Vertex{corners[3], tint, {uv[2], uv[3]}},
        };
        static constexpr int INDICES[6] = {0, 1, 2, 0, 2, 3};
        if (texture != nullptr)
        {
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
        SDL_RenderGeometry(Sdl, texture, vertices.data(), 4, INDICES, 6);
    }

    static SDL_Rect SourceRect(SDL_Texture* texture, std::array<float, 4> uv)
    {
        int width = 0;
        int height = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
        const int u0 = static_cast<int>(std::lround(Clamp01(std::min(uv[0], uv[2])) * static_cast<float>(width)));
        const int u1 = static_cast<int>(std::lround(Clamp01(std::max(uv[0], uv[2])) * static_cast<float>(width)));
        const int v0 = static_cast<int>(std::lround(Clamp01(std::min(uv[1], uv[3])) * static_cast<float>(height)));
        const int v1 = static_cast<int>(std::lround(Clamp01(std::max(uv[1], uv[3])) * static_cast<float>(height)));
        return {u0, v0, u1 - u0, v1 - v0};
    }

    // SDL 2.26's software triangle filler reads outside textures larger than about 1024 pixels.
    static bool SoftwareGeometrySafe(SDL_Texture* texture)
    {
        constexpr int SAFE_TEXTURE_PIXELS = 1024;
        int width = 0;
        int height = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
        return width <= SAFE_TEXTURE_PIXELS && height <= SAFE_TEXTURE_PIXELS;
    }

    // A rotated rectangle drawn by the rotating blitter (skew, which the UI never makes, is dropped).
    void CopyRotated(SDL_Texture* texture, const std::array<SDL_FPoint, 4>& corners, SDL_Color tint,
                     std::array<float, 4> uv)
    {
        const float acrossX = corners[3].x - corners[0].x;
        const float acrossY = corners[3].y - corners[0].y;
        const float upX = corners[1].x - corners[0].x;
        const float upY = corners[1].y - corners[0].y;
        const float width = std::hypot(acrossX, acrossY);
        const float height = std::hypot(upX, upY);
        if (width <= 0 || height <= 0)
        {
            return;
        }
        const float centreX = (corners[0].x + corners[2].x) / 2;
        const float centreY = (corners[0].y + corners[2].y) / 2;
        const SDL_FRect target{centreX - width / 2, centreY - height / 2, width, height};
        const double angle = std::atan2(acrossY, acrossX) * 180.0 / 3.14159265358979323846;
        // Screen y runs down, so an unmirrored quad has a negative cross product.
        const bool mirrored = acrossX * upY - acrossY * upX > 0;
        const SDL_Rect source = SourceRect(texture, uv);
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        SDL_RenderCopyExF(Sdl, texture, &source, &target, angle, nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    }

    SDL_Texture* SpriteTexture(const Sprite& sprite)
    {
        if (auto found = SpriteTextures.find(sprite.File()); found != SpriteTextures.end())
        {
            return found->second;
        }
        SDL_Texture* texture = nullptr;
        if (SpritePixels* pixels = sprite.Pixels())
        {
            texture = SDL_CreateTextureFromSurface(Sdl, pixels->Surface);
            if (texture == nullptr)
            {
                Debug::LogWarning("cannot make a texture of '" + sprite.File() + "': " + SDL_GetError());
            }
            else
            {
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            }
        }
        SpriteTextures.emplace(sprite.File(), texture);
        return texture;
    }

    TTF_Font* Font(int pixels, bool bold)
    {
        if (!TtfReady)
        {
            return nullptr;
        }
        pixels = std::clamp(pixels, 1, MAX_FONT_PIXELS);
        const auto key = std::make_pair(pixels, bold);
        if (auto found = Fonts.find(key); found != Fonts.end())
        {
            found->second.LastUsed = Frame;
            return found->second.Font;
        }
        const std::filesystem::path file = FontLocator::Find(bold);
        if (file.empty())
        {
            return nullptr; // the locator has said why
        }
        // The font keeps reading its stream for as long as it is open, and closes it with itself.
        AssetFile face(file);
        TTF_Font* font = face.IsOpen() ? TTF_OpenFontRW(face.Release(), 1, pixels) : nullptr;
        if (font == nullptr)
        {
            if (!FontProblemLogged)
            {
                FontProblemLogged = true;
                Debug::LogError("cannot open the font '" + file.string() +
                                "': " + (face.Problem().empty() ? TTF_GetError() : face.Problem()));
            }
            return nullptr;
        }
        Fonts.emplace(key, FontEntry{font, Frame});
        return font;
    }

    // The text set in the font of that size; empty without a font.
    TextLayout Layout(const std::string& text, int pixels, bool bold, int wrapPixels, float lineSpacing)
    {
        TTF_Font* font = Font(pixels, bold);
        return font != nullptr ? TextLayout::Set(font, text, wrapPixels, lineSpacing) : TextLayout();
    }

    static bool Fits(const TextLayout& layout, int boxWidth, int boxHeight)
    {
        return layout.Width <= boxWidth + 1 && layout.Height <= boxHeight + 1;
    }

    // One texture holding every line, each aligned within the widest one.
    TextEntry Rasterise(const TextLayout& layout, int pixels, bool bold, int horizontal)
    {
        TextEntry entry;
        TTF_Font* font = Font(pixels, bold);
        if (font == nullptr || layout.Width <= 0 || layout.Height <= 0)
        {
            return entry;
        }
        SDL_Surface* block =
            SDL_CreateRGBSurfaceWithFormat(0, layout.Width, layout.Height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (block == nullptr)
        {
            return entry;
        }
        // Transparent white, so blending the antialiased edges keeps the glyphs white and the tint exact.
        SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
        const SDL_Color white{255, 255, 255, 255};
        for (size_t i = 0; i < layout.Lines.size(); ++i)
        {
            if (layout.Lines[i].empty())
            {
                continue;
            }
            SDL_Surface* line = TTF_RenderUTF8_Blended(font, layout.Lines[i].c_str(), white);
            if (line == nullptr)
            {
                continue;
            }
            SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_BLEND);
            const int free = layout.Width - layout.Widths[i];
            SDL_Rect at{horizontal == 0 ? 0 : (horizontal == 1 ? free / 2 : free),
                        static_cast<int>(i) * layout.LineStep, line->w, line->h};
            SDL_BlitSurface(line, nullptr, block, &at);
            SDL_FreeSurface(line);
        }
        entry.Texture = SDL_CreateTextureFromSurface(Sdl, block);
        SDL_FreeSurface(block);
        if (entry.Texture == nullptr)
        {
            return entry;
        }
        SDL_SetTextureBlendMode(entry.Texture, SDL_BLENDMODE_BLEND);
        SDL_QueryTexture(entry.Texture, nullptr, nullptr, &entry.Width, &entry.Height);
        return entry;
    }

    void SweepCaches()
    {
        for (auto it = Texts.begin(); it != Texts.end();)
        {
            if (Frame - it->second.LastUsed > TEXT_CACHE_FRAMES)
            {
                SDL_DestroyTexture(it->second.Texture);
                it = Texts.erase(it);
            }
            else
            {
                ++it;
            }
        }
        for (auto it = Fonts.begin(); it != Fonts.end();)
        {
            if (Frame - it->second.LastUsed > TEXT_CACHE_FRAMES)
            {
                TTF_CloseFont(it->second.Font);
                it = Fonts.erase(it);
            }
            else
            {
                ++it;
            }
        }
    }

    void DrawObject(Renderer& renderer, const GameObject& object, float alpha)
    {
        if (!object.ActiveSelf() || object.IsDestroyed())
        {
            return;
        }
        bool masked = false;
        for (const auto& component : object.Components())
        {
            if (!component->Enabled())
            {
                continue;
            }
            if (auto* group = dynamic_cast<CanvasGroup*>(component.get()))
            {
                alpha *= group->Alpha();
            }
            else if (dynamic_cast<Mask*>(component.get()) != nullptr)
            {
                masked = true;
            }
        }
        if (alpha <= 0)
        {
            return;
        }
        for (const auto& component : object.Components())
        {
            if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic != nullptr && graphic->Enabled())
            {
                graphic->Draw(renderer, alpha);
            }
        }
        if (object.Children().empty())
        {
            return;
        }
        if (masked)
        {
            const auto corners = object.Transform().GetWorldCorners();
            float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
            for (const Vector3& corner : corners)
            {
                left = std::min(left, corner.x);
                right = std::max(right, corner.x);
                bottom = std::min(bottom, corner.y);
                top = std::max(top, corner.y);
            }
            renderer.PushClip({left, bottom, right - left, top - bottom});
        }
        if (!ClippedAway())
        {
            for (const auto& child : object.Children())
            {
                DrawObject(renderer, *child, alpha);
            }
        }
        if (masked)
        {
            renderer.PopClip();
        }
    }

    // Every loaded scene, or only `only` when given.
    void DrawScenes(Renderer& renderer, Color clearColor, const Scene* only = nullptr)
    {
        LastClear = clearColor;
        ++Frame;
        Clips.clear();
        SDL_RenderSetClipRect(Sdl, nullptr);
        const SDL_Color clear = ToSdl(clearColor);
        SDL_SetRenderDrawBlendMode(Sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(Sdl, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderClear(Sdl);
        SDL_SetRenderDrawBlendMode(Sdl, SDL_BLENDMODE_BLEND);
        // The objects kept across loads are drawn over every scene, the overlay canvases (transitions) over all.
        for (GameObject* root : OverlayCanvas::RootsInDrawingOrder())
        {
            if (only != nullptr && root->GetScene() != only)
            {
                continue;
            }
            DrawObject(renderer, *root, 1.0f);
        }
        Clips.clear();
        SDL_RenderSetClipRect(Sdl, nullptr);
        if (Frame % SWEEP_EVERY_FRAMES == 0)
        {
            SweepCaches();
        }
    }
};

Renderer::Renderer(std::unique_ptr<Impl> impl) : _impl(std::move(impl))
{
}

Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int widthPixels, int heightPixels)
{
    auto impl = std::make_unique<Impl>();
    impl->PrepareCommon();
    impl->Width = std::max(1, widthPixels);
    impl->Height = std::max(1, heightPixels);
    impl->Surface = SDL_CreateRGBSurfaceWithFormat(0, impl->Width, impl->Height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (impl->Surface == nullptr)
    {
        Debug::LogError(std::string("cannot make an offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    impl->Sdl = SDL_CreateSoftwareRenderer(impl->Surface);
    if (impl->Sdl == nullptr)
    {
        Debug::LogError(std::string("cannot make the software renderer: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

std::unique_ptr<Renderer> Renderer::CreateWindow(const std::string& title, int widthPixels, int heightPixels,
                                                 std::string* error)
{
    auto fail = [&](const std::string& reason)
    {
        if (error != nullptr)
        {
            *error = reason;
        }
        return std::unique_ptr<Renderer>();
    };
    auto impl = std::make_unique<Impl>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        return fail(SDL_GetError());
    }
    impl->OwnsVideo = true;
    impl->PrepareCommon();
    impl->Window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, widthPixels),
                         std::max(1, heightPixels), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (impl->Window == nullptr)
    {
        return fail(SDL_GetError());
    }
    impl->Sdl = SDL_CreateRenderer(impl->Window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (impl->Sdl == nullptr)
    {
        Debug::LogWarning(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
        impl->Sdl = SDL_CreateRenderer(impl->Window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (impl->Sdl == nullptr)
    {
        return fail(SDL_GetError());
    }
    impl->RefreshOutputSize();
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

int Renderer::Width() const
{
    return _impl->Width;
}

int Renderer::Height() const
{
    return _impl->Height;
}

bool Renderer::IsWindow() const
{
    return _impl->Window != nullptr;
}

SDL_Window* Renderer::NativeWindow() const
{
    return _impl->Window;
}

bool Renderer::SetIcon(const std::filesystem::path& png)
{
    if (_impl->Window == nullptr)
    {
        return false;
    }
    AssetFile file(png);
    SDL_Surface* icon = file.IsOpen() ? IMG_Load_RW(file.Release(), 1) : nullptr;
    if (icon == nullptr)
    {
        Debug::LogWarning("WINDOW: cannot read the icon " + png.string() + ": " +
                          (file.Problem().empty() ? IMG_GetError() : file.Problem()));
        return false;
    }
    SDL_SetWindowIcon(_impl->Window, icon);
    SDL_FreeSurface(icon);
    return true;
}

void Renderer::Resize(int widthPixels, int heightPixels)
{
    if (IsWindow())
    {
        _impl->RefreshOutputSize();
        return;
    }
    widthPixels = std::max(1, widthPixels);
    heightPixels = std::max(1, heightPixels);
    if (widthPixels == _impl->Width && heightPixels == _impl->Height)
    {
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, widthPixels, heightPixels, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr)
    {
        Debug::LogError(std::string("cannot resize the offscreen surface: ") + SDL_GetError());
        return;
    }
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    if (sdl == nullptr)
    {
        SDL_FreeSurface(surface);
        Debug::LogError(std::string("cannot resize the software renderer: ") + SDL_GetError());
        return;
    }
    // Textures belong to the renderer that made them.
    _impl->ClearCaches();
    SDL_DestroyRenderer(_impl->Sdl);
    SDL_FreeSurface(_impl->Surface);
    _impl->Sdl = sdl;
    _impl->Surface = surface;
    _impl->Width = widthPixels;
    _impl->Height = heightPixels;
}

void Renderer::RenderFrame(Color clearColor)
{
    _impl->DrawScenes(*this, clearColor);
    SDL_RenderPresent(_impl->Sdl);
}

bool Renderer::SavePng(const std::filesystem::path& file)
{
    std::error_code error;
    if (file.has_parent_path())
    {
        std::filesystem::create_directories(file.parent_path(), error);
    }
    SDL_Surface* source = _impl->Surface;
    SDL_Surface* captured = nullptr;
    if (IsWindow())
    {
        // The back buffer is undefined after a present: draw the frame again and read it before presenting.
        _impl->DrawScenes(*this, _impl->LastClear);
        captured = SDL_CreateRGBSurfaceWithFormat(0, _impl->Width, _impl->Height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (captured == nullptr ||
            SDL_RenderReadPixels(_impl->Sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, captured->pixels, captured->pitch) != 0)
        {
            Debug::LogError(std::string("cannot read the window's pixels: ") + SDL_GetError());
            if (captured != nullptr)
            {
                SDL_FreeSurface(captured);
            }
            return false;
        }
        SDL_RenderPresent(_impl->Sdl);
        source = captured;
    }
    const bool saved = IMG_SavePNG(source, file.string().c_str()) == 0;
    if (!saved)
    {
        Debug::LogError("cannot write the picture '" + file.string() + "': " + IMG_GetError());
    }
    if (captured != nullptr)
    {
        SDL_FreeSurface(captured);
    }
    return saved;
}

bool Renderer::SaveRegionPng(const std::filesystem::path& file, int left, int top, int width, int height,
                             const Scene* only)
{
    if (width <= 0 || height <= 0 || left < 0 || top < 0 || left + width > _impl->Width || top + height > _impl->Height)
    {
        Debug::LogError("cannot capture " + std::to_string(width) + "x" + std::to_string(height) + " pixels at (" +
                        std::to_string(left) + ", " + std::to_string(top) + "): the frame is " +
                        std::to_string(_impl->Width) + "x" + std::to_string(_impl->Height));
        return false;
    }
    _impl->DrawScenes(*this, _impl->LastClear, only);
    SDL_Surface* captured = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    const SDL_Rect area{left, top, width, height};
    if (captured == nullptr ||
        SDL_RenderReadPixels(_impl->Sdl, &area, SDL_PIXELFORMAT_RGB24, captured->pixels, captured->pitch) != 0)
    {
        Debug::LogError(std::string("cannot read the frame's pixels: ") + SDL_GetError());
        if (captured != nullptr)
        {
            SDL_FreeSurface(captured);
        }
        return false;
    }
    SDL_RenderPresent(_impl->Sdl);
    const bool saved = IMG_SavePNG(captured, file.string().c_str()) == 0;
    if (!saved)
    {
        Debug::LogError("cannot write the picture '" + file.string() + "': " + IMG_GetError());
    }
    SDL_FreeSurface(captured);
    return saved;
}

void Renderer::DrawSprite(const Sprite* sprite, const std::array<Vector2, 4>& corners, Color color,
                          std::array<float, 4> uv)
{
    SDL_Texture* texture = sprite != nullptr ? _impl->SpriteTexture(*sprite) : nullptr;
    if (texture == nullptr)
    {
        DrawRect(corners, color);
        return;
    }
    std::array<SDL_FPoint, 4> pixels{};
    for (size_t i = 0; i < 4; ++i)
    {
        pixels[i] = _impl->ToPixels(corners[i]);
    }
    _impl->Quad(texture, pixels, color, uv);
}

void Renderer::DrawRect(const std::array<Vector2, 4>& corners, Color color)
{
    std::array<SDL_FPoint, 4> pixels{};
    for (size_t i = 0; i < 4; ++i)
    {
        pixels[i] = _impl->ToPixels(corners[i]);
    }
    _impl->Quad(nullptr, pixels, color, {0, 0, 1, 1});
}

void Renderer::DrawText(const TextRequest& request)
{
    if (request.String == nullptr || request.String->empty() || request.TextColor.a <= 0 || _impl->ClippedAway())
    {
        return;
    }
    Impl& impl = *_impl;
    const SDL_FPoint bottomLeft = impl.ToPixels({request.Box.x, request.Box.y});
    const SDL_FPoint topRight = impl.ToPixels({request.Box.x + request.Box.width, request.Box.y + request.Box.height});
    const float boxLeft = std::min(bottomLeft.x, topRight.x);
    const float boxTop = std::min(bottomLeft.y, topRight.y);
    const float boxWidth = std::fabs(topRight.x - bottomLeft.x);
    const float boxHeight = std::fabs(bottomLeft.y - topRight.y);

    const float wanted = request.FontSize * impl.PixelScale();
    if (wanted < 1.0f)
    {
        return;
    }
    const int requested = static_cast<int>(std::lround(wanted));
    const int rasterPixels = std::min(requested, MAX_FONT_PIXELS);
    const float upscale = static_cast<float>(requested) / static_cast<float>(rasterPixels);
    const int wrapPixels = request.Wrap ? std::max(1, static_cast<int>(boxWidth / upscale)) : 0;
    const int horizontal = static_cast<int>(request.Alignment) % 3;
    const int vertical = static_cast<int>(request.Alignment) / 3;

    std::string key = std::to_string(rasterPixels) + '|' + (request.Bold ? 'b' : 'r') + '|' +
                      std::to_string(wrapPixels) + '|' + std::to_string(horizontal) + '|' +
                      std::to_string(std::lround(request.LineSpacing * 100));
    if (request.BestFit)
    {
        key += "|fit" + std::to_string(std::lround(boxWidth)) + 'x' + std::to_string(std::lround(boxHeight));
    }
    key += '|';
    key += *request.String;

    auto found = impl.Texts.find(key);
    if (found == impl.Texts.end())
    {
        int pixels = rasterPixels;
        TextLayout layout = impl.Layout(*request.String, pixels, request.Bold, wrapPixels, request.LineSpacing);
        const int fitWidth = static_cast<int>(boxWidth / upscale);
        const int fitHeight = static_cast<int>(boxHeight / upscale);
        if (request.BestFit && !impl.Fits(layout, fitWidth, fitHeight))
        {
            // The largest size down to half that fits; half when none does.
            int low = std::max(1, rasterPixels / 2);
            int high = rasterPixels - 1;
            int best = low;
            while (low <= high)
            {
                const int middle = (low + high) / 2;
                if (impl.Fits(impl.Layout(*request.String, middle, request.Bold, wrapPixels, request.LineSpacing),
                              fitWidth, fitHeight))
                {
                    best = middle;
                    low = middle + 1;
                }
                else
                {
                    high = middle - 1;
                }
            }
            pixels = best;
            layout = impl.Layout(*request.String, pixels, request.Bold, wrapPixels, request.LineSpacing);
        }
        found = impl.Texts.emplace(key, impl.Rasterise(layout, pixels, request.Bold, horizontal)).first;
    }
    TextEntry& entry = found->second;
    entry.LastUsed = impl.Frame;
    if (entry.Texture == nullptr)
    {
        return;
    }
    const float width = entry.Width * upscale;
    const float height = entry.Height * upscale;
    float left = boxLeft;
    if (horizontal == 1)
    {
        left = boxLeft + (boxWidth - width) / 2;
    }
    else if (horizontal == 2)
    {
        left = boxLeft + boxWidth - width;
    }
    float top = boxTop;
    if (vertical == 1)
    {
        top = boxTop + (boxHeight - height) / 2;
    }
    else if (vertical == 2)
    {
        top = boxTop + boxHeight - height;
    }
    // Whole pixels keep the glyphs as crisp as they were rasterised.
    left = std::round(left);
    top = std::round(top);
    const std::array<SDL_FPoint, 4> corners = {SDL_FPoint{left, top + height}, SDL_FPoint{left, top},
                                               SDL_FPoint{left + width, top}, SDL_FPoint{left + width, top + height}};
    impl.Quad(entry.Texture, corners, request.TextColor, {0, 0, 1, 1});
}

Vector2 Renderer::MeasureText(const std::string& text, float fontSize, bool bold, float wrapWidth)
{
    const float scale = _impl->PixelScale();
    const int pixels = std::clamp(static_cast<int>(std::lround(fontSize * scale)), 1, MAX_FONT_PIXELS);
    const int wrapPixels = wrapWidth > 0 ? std::max(1, static_cast<int>(wrapWidth * scale)) : 0;
    const TextLayout layout = _impl->Layout(text, pixels, bold, wrapPixels, 1.0f);
    return {layout.Width / scale, layout.Height / scale};
}

void Renderer::PushClip(Rect world)
{
    const SDL_FPoint a = _impl->ToPixels({world.x, world.y});
    const SDL_FPoint b = _impl->ToPixels({world.x + world.width, world.y + world.height});
    const int left = static_cast<int>(std::floor(std::min(a.x, b.x)));
    const int top = static_cast<int>(std::floor(std::min(a.y, b.y)));
    const int right = static_cast<int>(std::ceil(std::max(a.x, b.x)));
    const int bottom = static_cast<int>(std::ceil(std::max(a.y, b.y)));
    SDL_Rect clip{left, top, std::max(0, right - left), std::max(0, bottom - top)};
    if (!_impl->Clips.empty())
    {
        SDL_Rect inner{};
        if (SDL_IntersectRect(&_impl->Clips.back(), &clip, &inner) == SDL_TRUE)
        {
            clip = inner;
        }
        else
        {
            clip = {0, 0, 0, 0};
        }
    }
    _impl->Clips.push_back(clip);
    _impl->ApplyClip();
}

void Renderer::PopClip()
{
    if (!_impl->Clips.empty())
    {
        _impl->Clips.pop_back();
    }
    _impl->ApplyClip();
}

} // namespace Platform
