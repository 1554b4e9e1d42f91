#pragma once

#include "editor/TripeaksLayoutCard.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/render/ScreenCapture.h"

#include <array>
#include <filesystem>
#include <functional>
#include <vector>

namespace Kerrowan
{

// What a finished preview wrote.
struct LayoutPreviewPicture
{
    std::filesystem::path File;
    Platform::ScreenArea Area; // the screen pixels it holds
    bool Written = false;
};

// Photographs the editing area into a PNG file: the area's marker is hidden and the cards show only their pictures
// for a few frames, then that part of the screen is written.
class PreviewTool : public Platform::Component
{
public:
    static constexpr int FRAMES_BEFORE_CAPTURE = 5;

    void SetArea(Platform::GameObject* area, Platform::GameObject* areaView);

    // Starts the capture and returns at once; `onPreviewCreated` (if given) runs when the file is written or failed.
    // Refused while an earlier one is being taken.
    void MakePreview(const TripeaksLayoutCards& cards, std::filesystem::path path,
                     std::function<void(const LayoutPreviewPicture&)> onPreviewCreated);
    bool IsTaking() const { return _taking; }
    void OnDisable() override;

    // The pixels of a rectangle with these screen corners (bottom-left, top-left, top-right, bottom-right): each
    // coordinate truncated toward zero, then the size measured between them.
    static Platform::ScreenArea AreaOf(const std::array<Platform::Vector2, 4>& screenCorners);

private:
    Platform::Routine Capture(std::vector<Platform::Ref<TripeaksLayoutCard>> cards, std::filesystem::path path,
                              std::function<void(const LayoutPreviewPicture&)> onPreviewCreated);

    Platform::Ref<Platform::GameObject> _area;
    Platform::Ref<Platform::GameObject> _areaView;
    bool _taking = false;
};

} // namespace Kerrowan
