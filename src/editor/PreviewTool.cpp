/*
 * Takes a picture of the editing area over several frames and reports the outcome through a
 * callback. MakePreview checks that no capture is running and starts the routine, which hides the
 * editor's markings, waits, writes the file and puts the markings back. The taking flag guards the
 * whole span, because two overlapping captures would show and hide the same cards under each
 * other. SetArea has to be called first, or nothing is written.
 */
#include "editor/PreviewTool.h"

#include "platform/storage/Debug.h"
#include "platform/storage/Folders.h"
#include "platform/ui/Canvas.h"

#include <cmath>

namespace Kerrowan
{

void PreviewTool::SetArea(Platform::GameObject* area, Platform::GameObject* areaView)
{
    _area = area;
    _areaView = areaView;
}

Platform::ScreenArea PreviewTool::AreaOf(const std::array<Platform::Vector2, 4>& screenCorners)
{
    // Edges are truncated before the size is taken: left 10.7 and right 110.2 become 10 and 110, a
    // width of 100, although the true distance is 99.5.
    const auto truncated = [](float value) { return static_cast<int>(std::trunc(value)); };
    const int left = truncated(screenCorners[0].x);
    const int bottom = truncated(screenCorners[0].y);
    return {left, bottom, truncated(screenCorners[3].x) - left, truncated(screenCorners[1].y) - bottom};
}

void PreviewTool::MakePreview(const TripeaksLayoutCards& cards, std::filesystem::path path,
                              std::function<void(const LayoutPreviewPicture&)> onPreviewCreated)
{
    // A refused call does not run its callback.
    if (_taking)
    {
        Platform::Debug::LogError("A preview is being taken already.");
        return;
    }
    // The raw pointers become Refs here, so the routine can tell after its wait which cards have
    // been removed.
    StartCoroutine(Capture({cards.begin(), cards.end()}, std::move(path), std::move(onPreviewCreated)));
}

void PreviewTool::OnDisable()
{
    // Its routine stops with it; a later preview must not be refused.
    _taking = false;
}

// The parameters are taken by value because the routine outlives the call that started it;
// references could dangle after the first wait.
Platform::Routine PreviewTool::Capture(std::vector<Platform::Ref<TripeaksLayoutCard>> cards, std::filesystem::path path,
                                       std::function<void(const LayoutPreviewPicture&)> onPreviewCreated)
{
    _taking = true;
    if (_areaView)
    {
        _areaView->SetActive(false);
    }
    for (const auto& card : cards)
    {
        card->SetPreviewMode(true);
    }
    // The hidden markings disappear from the screen only once new frames have been drawn without
    // them.
    for (int frame = 0; frame < FRAMES_BEFORE_CAPTURE; ++frame)
    {
        co_await Platform::WaitForEndOfFrame{};
    }

    LayoutPreviewPicture picture;
    picture.File = path;
    if (_area)
    {
        const auto corners = _area->Transform().GetWorldCorners();
        std::array<Platform::Vector2, 4> screen;
        for (std::size_t i = 0; i < corners.size(); ++i)
        {
            screen[i] = Platform::Canvas::WorldToScreen(corners[i].XY());
        }
        picture.Area = AreaOf(screen);
        if (path.has_parent_path())
        {
            Platform::Folders::Create(path.parent_path());
        }
        // The editor's own scene only: a developer overlay over it (the scene menu's way back) is no part of the
        // layout's picture.
        picture.Written = Platform::ScreenCapture::WritePng(picture.Area, path, _area->GetScene());
    }
    else
    {
        // Written stays false in this case, and the callback still runs and receives the failure.
        Platform::Debug::LogError("The preview tool has no area to take.");
    }

    // A card removed meanwhile is gone; the others come back.
    for (const auto& card : cards)
    {
        if (card)
        {
            card->SetPreviewMode(false);
        }
    }
    if (_areaView)
    {
        _areaView->SetActive(true);
    }
    if (picture.Written)
    {
        Platform::Debug::Log("Screenshot Path : " + path.string());
    }
    // Cleared before the callback, so that the callback may start the next preview itself.
    _taking = false;
    if (onPreviewCreated)
    {
        onPreviewCreated(picture);
    }
}

} // namespace Kerrowan
