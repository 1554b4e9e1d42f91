#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>

namespace Kerrowan::Controller
{

// The pictures and labels every built screen puts on its objects, the scenes' and the developer tools' alike.
class UiPieces
{
public:
    // An image by resource path on `object`: a plain colour when the path is empty, nine-sliced when border > 0. A
    // sprite that does not load leaves the plain colour and logs `missing` followed by the path.
    static Platform::Image* Picture(Platform::GameObject* object, const std::string& spritePath, Platform::Color color,
                                    float border, const std::string& missing);
    // A label on `object` shrunk to fit its rectangle; touches pass through it.
    static Platform::Text* Label(Platform::GameObject* object, const std::string& text, float fontSize,
                                 Platform::Color color, bool bold, Platform::TextAnchor alignment);
};

} // namespace Kerrowan::Controller
