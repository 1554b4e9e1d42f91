#pragma once

#include "platform/core/Math.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace Platform
{

struct SpritePixels;

// A picture loaded by resource path. Pixels are read on first use, so building a scene stays cheap; a picture about to
// be drawn may be decoded ahead on a worker thread (PictureDecoder), and the thread that needs it waits for that.
// A large picture may have a rendition at half its size beside it, decoded instead when it is shown that small: a
// table background on a phone-sized window decodes a quarter of the pixels.
class Sprite
{
public:
    Sprite(std::string name, std::string file, Vector2 size);
    ~Sprite();

    const std::string& Name() const { return _name; } // file name without extension ("heart12")
    const std::string& File() const { return _file; }
    std::uint64_t Id() const { return _id; } // no other sprite made in this run has it
    Vector2 Size() const { return _size; }   // pixels
    // Nine-slice borders in pixels: left, bottom, right, top. Zero for a plain sprite.
    void SetBorder(float left, float bottom, float right, float top);
    float BorderLeft() const { return _border[0]; }
    float BorderBottom() const { return _border[1]; }
    float BorderRight() const { return _border[2]; }
    float BorderTop() const { return _border[3]; }
    bool HasBorder() const { return _border[0] + _border[1] + _border[2] + _border[3] > 0; }
    // The same picture at half the width and height, in another file.
    void SetHalfRendition(std::string file) { _halfFile = std::move(file); }
    bool HasHalfRendition() const; // false too once it turned out unreadable

    // Engine internal: the decoded picture, read from the file on first use after a release; null when the file
    // cannot be decoded. The renderer releases it once it made the textures it needs, so the pixels are not kept twice.
    // `scale` is the size it is needed at, as a fraction of the picture's: below a half, the half rendition will do.
    SpritePixels* Pixels(float scale = 1.0f) const;
    void ReleasePixels() const;
    bool HoldsPixels() const;
    // Engine internal: marks the picture for a worker to decode at `scale` (as Pixels); false when it is decoded or on
    // its way already.
    bool QueueDecode(float scale = 1.0f) const;
    // Engine internal, on a worker: decodes the picture if it is still queued and no other thread took it.
    void DecodeQueued() const;
    // The decoded pixel at x, y (pixels, y down from the top); clear outside the picture or when undecodable.
    Color PixelAt(int x, int y) const;

private:
    std::uint64_t _id;
    std::string _name;
    std::string _file;
    mutable std::string _halfFile; // empty: none, or it could not be read
    Vector2 _size;
    float _border[4] = {0, 0, 0, 0};
    enum class PixelState
    {
        None,     // not decoded
        Queued,   // waiting for a worker; the first thread that needs it decodes it
        Decoding, // a thread decodes it; others wait
        Ready,    // decoded, or found undecodable
    };
    bool Halved(float scale) const { return !_halfFile.empty() && scale <= 0.5f; }
    void Decode(std::unique_lock<std::mutex>& lock, bool half) const;

    mutable std::mutex _lock;
    mutable std::condition_variable _decoded;
    mutable PixelState _state = PixelState::None;
    mutable bool _queuedHalf = false; // the rendition a worker is to decode
    mutable std::unique_ptr<SpritePixels> _pixels;
    mutable std::string _problem; // why the last decode failed, said by the thread that uses the pixels
};

} // namespace Platform
