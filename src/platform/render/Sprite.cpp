/*
 * Holds a picture's identity and decodes its pixels on demand, on whichever thread gets there
 * first. The state under _lock decides who works: QueueDecode marks the picture, then either
 * DecodeQueued or Pixels takes it and runs Decode. The file is read with the lock released, while
 * the Decoding state keeps other threads out and _decoded wakes those waiting. ReleasePixels
 * returns the sprite to its undecoded state, from which the cycle can start again.
 */
#include "platform/render/Sprite.h"

#include "platform/render/ImageLibrary.h"
#include "platform/render/SpritePixels.h"
#include "platform/storage/AssetFile.h"
#include "platform/storage/Debug.h"

#include <SDL.h>

#include <atomic>
#include <cmath>
#include <cstring>

namespace Platform
{

namespace
{
// Atomic, so sprites made on different threads still get different ids. The first id is 1.
std::atomic<std::uint64_t> s_nextId{0};
} // namespace

Sprite::Sprite(std::string name, std::string file, Vector2 size)
    : _id(++s_nextId), _name(std::move(name)), _file(std::move(file)), _size(size)
{
}

// Defined here because the header only declares SpritePixels, and the unique_ptr needs the full
// type to delete it.
Sprite::~Sprite() = default;

void Sprite::SetBorder(float left, float bottom, float right, float top)
{
    // Negative widths become zero, so HasBorder can rely on the sum: -4 and 4 are stored as 0 and
    // 4 and do not cancel out.
    _border[0] = std::max(0.0f, left);
    _border[1] = std::max(0.0f, bottom);
    _border[2] = std::max(0.0f, right);
    _border[3] = std::max(0.0f, top);
}

namespace
{

// A PNG with alpha decodes to ABGR8888; the renderer wants ARGB8888. The same pixels with red and blue swapped, in a
// loop the compiler vectorises: SDL's general converter takes several times as long, on the way to the first frame.
SDL_Surface* SwapRedAndBlue(const SDL_Surface* source)
{
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, source->w, source->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (target == nullptr)
    {
        return nullptr;
    }
    for (int y = 0; y < source->h; ++y)
    {
        // Rows are stepped by pitch, in bytes, since a row may be padded and the two surfaces need
        // not pad alike.
        const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) +
                                                           static_cast<std::ptrdiff_t>(y) * source->pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) +
                                             static_cast<std::ptrdiff_t>(y) * target->pitch);
        for (int x = 0; x < source->w; ++x)
        {
            const Uint32 pixel = from[x];
            // Alpha and green stay while the outer two colours trade places: 0xFF112233 becomes
            // 0xFF332211.
            to[x] = (pixel & 0xFF00FF00u) | ((pixel & 0xFFu) << 16) | ((pixel >> 16) & 0xFFu);
        }
    }
    return target;
}

// The picture in the offscreen target's format; null with the reason when the file cannot be decoded.
std::unique_ptr<SpritePixels> DecodeFile(const std::string& file, float scale, std::string& problem)
{
    const ImageLibrary* image = ImageLibrary::Get(&problem);
    if (image == nullptr)
    {
        problem = "cannot decode the picture '" + file + "': " + problem;
        return nullptr;
    }
    AssetFile asset(file);
    // Release hands the stream over, and the 1 makes Load_RW close it, also when decoding fails.
    SDL_Surface* loaded = asset.IsOpen() ? image->Load_RW(asset.Release(), 1) : nullptr;
    if (loaded == nullptr)
    {
        problem =
            "cannot decode the picture '" + file + "': " + (asset.Problem().empty() ? SDL_GetError() : asset.Problem());
        return nullptr;
    }
    SDL_Surface* converted = loaded->format->format == SDL_PIXELFORMAT_ABGR8888
                                 ? SwapRedAndBlue(loaded)
                                 : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    // Both conversions make a new surface, so the loaded one is freed whether or not they
    // succeeded.
    SDL_FreeSurface(loaded);
    if (converted == nullptr)
    {
        problem = "cannot convert the picture '" + file + "': " + SDL_GetError();
        return nullptr;
    }
    return std::make_unique<SpritePixels>(converted, scale);
}

} // namespace

// Call with the lock held and no decode running; it returns with the lock held again. In between
// it is released, so other threads can query the sprite during a slow read.
void Sprite::Decode(std::unique_lock<std::mutex>& lock, bool half) const
{
    _state = PixelState::Decoding;
    lock.unlock();
    std::string problem;
    std::unique_ptr<SpritePixels> pixels;
    bool halfFailed = false;
    if (half)
    {
        pixels = DecodeFile(_halfFile, 0.5f, problem);
        // Odd sizes round up: a 301 by 201 picture needs a rendition of 151 by 101.
        const int width = static_cast<int>(std::lround(_size.x / 2));
        const int height = static_cast<int>(std::lround(_size.y / 2));
        if (pixels && (pixels->Surface->w != width || pixels->Surface->h != height))
        {
            problem = "the picture '" + _halfFile + "' is not half the size of '" + _file + "'";
            pixels.reset();
        }
        if (!pixels)
        {
            // The full picture still shows it; only the saving is lost, and the rendition is not tried again.
            Debug::LogWarning(problem + "; the full picture is used");
            problem.clear();
            halfFailed = true;
        }
    }
    if (!pixels)
    {
        pixels = DecodeFile(_file, 1.0f, problem);
    }
    lock.lock();
    if (halfFailed)
    {
        // Cleared only once the lock is back, because HasHalfRendition reads the name under it.
        // From then on Halved answers false and the full file is used.
        _halfFile.clear();
    }
    // This frees the earlier pixels, so a pointer Pixels returned before a second decode is no
    // longer valid.
    _pixels = std::move(pixels);
    _problem = std::move(problem);
    // Ready is set after a failure too, with null pixels, so a broken file is not read again until
    // ReleasePixels resets the state.
    _state = PixelState::Ready;
    _decoded.notify_all();
}

SpritePixels* Sprite::Pixels(float scale) const
{
    std::unique_lock lock(_lock);
    _decoded.wait(lock, [this] { return _state != PixelState::Decoding; });
    const bool half = Halved(scale);
    if (_state == PixelState::Queued)
    {
        // A worker has not begun: this thread decodes it, at least at the size it was queued for.
        Decode(lock, half && _queuedHalf);
    }
    else if (_state != PixelState::Ready || (_pixels && _pixels->Scale < 1.0f && !half))
    {
        // Either nothing is decoded, or only the half rendition is held and more is needed: 0.5
        // held and 1.0 asked for reads the full file. Full pixels serve any scale.
        Decode(lock, half);
    }
    if (!_problem.empty())
    {
        Debug::LogWarning(_problem);
        // Cleared once logged, so a failed decode is reported once and not on each use.
        _problem.clear();
    }
    return _pixels.get();
}

void Sprite::ReleasePixels() const
{
    std::unique_lock lock(_lock);
    // A decode under way would store its pixels after the reset, so it has to finish first.
    _decoded.wait(lock, [this] { return _state != PixelState::Decoding; });
    _pixels.reset();
    // This also withdraws a queued decode: DecodeQueued finds the state changed and does nothing.
    _state = PixelState::None;
}

bool Sprite::HasHalfRendition() const
{
    const std::lock_guard lock(_lock);
    return !_halfFile.empty();
}

bool Sprite::HoldsPixels() const
{
    const std::lock_guard lock(_lock);
    return _pixels != nullptr;
}

bool Sprite::QueueDecode(float scale) const
{
    const std::lock_guard lock(_lock);
    if (_state != PixelState::None)
    {
        return false;
    }
    _state = PixelState::Queued;
    _queuedHalf = Halved(scale);
    return true;
}

void Sprite::DecodeQueued() const
{
    std::unique_lock lock(_lock);
    if (_state == PixelState::Queued)
    {
        Decode(lock, _queuedHalf);
    }
}

Color Sprite::PixelAt(int x, int y) const
{
    // Asks for full scale, since x and y count the full picture's pixels. After a release this
    // reads the file again.
    const SpritePixels* pixels = Pixels();
    if (pixels == nullptr || x < 0 || y < 0 || x >= pixels->Surface->w || y >= pixels->Surface->h)
    {
        return Color::Clear();
    }
    const SDL_Surface* surface = pixels->Surface;
    const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof(value));
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(value, surface->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

} // namespace Platform
