/*
 * Holds the parts of one tile and shows or hides its check mark by enabling that image. It keeps
 * no selected state and knows no other tiles, so moving the mark takes a call on each.
 */
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <string>

namespace Kerrowan::Controller
{

// One preview tile of a theme window.
class VisualiseElement : public Platform::Component
{
public:
    Platform::Ref<Platform::Image> VisualImage;
    Platform::Ref<Platform::Image> CheckMark;
    Platform::Ref<Platform::Animator> Anim;
    Platform::Ref<Platform::Button> Btn;
    std::string ElementName;

    void ActivateCheckmark()
    {
        // A tile without a check mark ignores the call.
        if (CheckMark)
        {
            CheckMark->SetEnabled(true);
        }
    }
    void DeactivateCheckmark()
    {
        if (CheckMark)
        {
            CheckMark->SetEnabled(false);
        }
    }
};

} // namespace Kerrowan::Controller
