#pragma once

#include "platform/render/ResourceRequest.h"
#include "platform/render/Sprite.h"

#include <functional>
#include <memory>
#include <string>

namespace Platform
{

// Pictures by resource path: "Sprites/Cards/Classic/heart12" is <assets>/Sprites/Cards/Classic/heart12.png, or the
// same file under the user data folder when the assets lack it (pictures made at run time).
class Resources
{
public:
    // Null when there is no such file (the caller logs). Cached by path.
    static std::shared_ptr<Sprite> LoadSprite(const std::string& path);
    // Completes on a later frame.
    static void LoadSpriteAsync(const std::string& path, std::function<void(std::shared_ptr<Sprite>)> done);
    static bool Exists(const std::string& path);
    // An object by name (a registered prefab), completed on a later frame; a log line when there is none.
    static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& name);
    static void ClearCache();
    // Completes the asynchronous loads asked for before this call; the frame loop calls it once per frame.
    static void ProcessPendingLoads();
};

} // namespace Platform
