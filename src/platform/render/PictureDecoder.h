#pragma once

#include <memory>

namespace Platform
{

class Sprite;

// Decodes pictures ahead of the frame that draws them, on up to two worker threads, so the first frame's decoding
// overlaps with the window's set-up instead of following it. Workers end as soon as nothing is queued; a picture a
// frame needs before its worker got to it is decoded by the frame itself.
class PictureDecoder
{
public:
    static constexpr int MAX_WORKERS = 2;

    // `scale`: the size the picture is shown at, as a fraction of its own (see Sprite::Pixels).
    static void Queue(const std::shared_ptr<Sprite>& sprite, float scale = 1.0f);
    // Lets go of the pixels of every picture queued so far: the frame that needed them has made its textures, and
    // a picture no frame drew keeps no pixels either. Waits for a decode under way.
    static void ReleaseQueued();
    // Waits for the workers and forgets the queue (the end of the program, or a test).
    static void Shutdown();
};

} // namespace Platform
