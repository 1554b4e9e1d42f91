#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"

namespace Platform
{

// Tells a graphic whether the size it is drawn at changed since the frame before (an animation scales it), so the
// renderer stretches a texture it has instead of making one for every size on the way. A changing size asks for one
// more frame, in which the size holds still and is drawn exactly.
class SizeWatch
{
public:
    bool Changing(Vector2 size)
    {
        const long frame = Time::FrameCount();
        if (frame != _frame)
        {
            _changing = _frame >= 0 && frame == _frame + 1 && size != _size;
            _frame = frame;
            _size = size;
        }
        if (_changing)
        {
            Engine::MarkAnimating();
        }
        return _changing;
    }
    // Drawn again at the size last seen.
    void Held()
    {
        const long frame = Time::FrameCount();
        if (frame != _frame)
        {
            _changing = false;
            _frame = frame;
        }
    }

private:
    long _frame = -1;
    Vector2 _size;
    bool _changing = false;
};

} // namespace Platform
