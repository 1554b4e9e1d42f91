/*
 * Turns resource paths into cached sprites and holds asynchronous requests until the frame loop
 * collects them. LoadSprite checks the path, finds the file and reads its size from the header,
 * leaving the pixels to the sprite. LoadSpriteAsync only queues; ProcessPendingLoads later goes
 * through the same LoadSprite, so both ways share one cache. Cache and queues sit in one state
 * object without a lock, so these calls belong on one thread.
 */
#include "platform/render/Resources.h"

#include "platform/core/Application.h"
#include "platform/core/Prefab.h"
#include "platform/storage/AssetFile.h"
#include "platform/storage/Debug.h"

#include <array>
#include <exception>
#include <filesystem>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Platform
{

namespace
{

struct PendingLoad
{
    std::string Path;
    std::function<void(std::shared_ptr<Sprite>)> Done;
};

struct ResourceState
{
    // Keyed by the path as the caller wrote it. Failures are not kept, so a picture made later at
    // run time is found by the next load.
    std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites;
    std::vector<PendingLoad> pending;
    std::vector<std::shared_ptr<ResourceRequest>> pendingObjects;
};

ResourceState& State()
{
    static ResourceState state;
    return state;
}

// A picture's rendition at half its size lies beside it: "Green.png", "Green@half.png".
constexpr const char* HALF_RENDITION_SUFFIX = "@half.png";

// A resource path names a file under the assets folder and nothing outside it.
bool IsSafeResourcePath(const std::string& path)
{
    // A backslash separates folders on Windows but is an ordinary character elsewhere, where the
    // ".." test below would not see the parts around it. A null character would end the name early
    // once it is passed on as a C string.
    if (path.empty() || path.find('\0') != std::string::npos || path.find('\\') != std::string::npos)
    {
        return false;
    }
    const std::filesystem::path relative(path);
    // Joining an absolute path to the assets folder would replace the folder. The root name test
    // catches "C:x" on Windows, which is not absolute but names a drive.
    if (relative.is_absolute() || relative.has_root_name())
    {
        return false;
    }
    for (const auto& part : relative)
    {
        // Whole parts are compared, so "a..b" passes, while "a/../b" is refused although it would
        // end up inside.
        if (part == "..")
        {
            return false;
        }
    }
    return true;
}

// The game's own assets first; a picture they lack may have been made at run time in the user data folder (the
// layout editor's previews).
std::filesystem::path FileOf(const std::string& path)
{
    // The ending is appended, not replaced, so a dot in the name survives: "card.big" becomes
    // "card.big.png".
    const std::string name = path + ".png";
    std::filesystem::path file = Application::DataPath() / name;
    if (AssetFile::Exists(file))
    {
        return file;
    }
    std::filesystem::path made = Application::PersistentDataPath() / name;
    // When neither file exists the assets path comes back, so callers still have to test for
    // existence.
    return AssetFile::Exists(made) ? made : file;
}

// Width and height from the IHDR chunk, so a sprite knows its size before its pixels are decoded.
std::optional<Vector2> ReadPngSize(const std::filesystem::path& file)
{
    AssetFile in(file);
    // Eight bytes of signature, four of chunk length, four of chunk type, then the width at 16 and
    // the height at 20.
    std::array<unsigned char, 24> header{};
    if (in.Read(header.data(), header.size()) != header.size())
    {
        return std::nullopt;
    }
    static constexpr std::array<unsigned char, 8> SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(SIGNATURE.begin(), SIGNATURE.end(), header.begin()) || header[12] != 'I' || header[13] != 'H' ||
        header[14] != 'D' || header[15] != 'R')
    {
        return std::nullopt;
    }
    // The bytes 00 00 01 2C give 256 + 44 = 300. Each byte is made unsigned before the shift,
    // because 0x80 or more moved up 24 bits would not fit a signed int.
    auto bigEndian = [&](int at)
    {
        return (static_cast<unsigned>(header[at]) << 24) | (static_cast<unsigned>(header[at + 1]) << 16) |
               (static_cast<unsigned>(header[at + 2]) << 8) | static_cast<unsigned>(header[at + 3]);
    };
    return Vector2{static_cast<float>(bigEndian(16)), static_cast<float>(bigEndian(20))};
}

} // namespace

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& path)
{
    ResourceState& state = State();
    // Looking here before the path check is fine: an entry is only stored after its path has
    // passed.
    if (auto cached = state.sprites.find(path); cached != state.sprites.end())
    {
        return cached->second;
    }
    if (!IsSafeResourcePath(path))
    {
        Debug::LogWarning("refusing the resource path '" + path + "': it must stay inside the assets folder");
        return nullptr;
    }
    const std::filesystem::path file = FileOf(path);
    if (!AssetFile::Exists(file))
    {
        return nullptr;
    }
    const std::optional<Vector2> size = ReadPngSize(file);
    if (!size)
    {
        Debug::LogWarning("the resource '" + path + "' is not a PNG picture");
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>(std::filesystem::path(path).filename().string(), file.string(), *size);
    std::filesystem::path half = file;
    half.replace_filename(file.stem().string() + HALF_RENDITION_SUFFIX);
    if (AssetFile::Exists(half))
    {
        sprite->SetHalfRendition(half.string());
    }
    state.sprites.emplace(path, sprite);
    return sprite;
}

void Resources::LoadSpriteAsync(const std::string& path, std::function<void(std::shared_ptr<Sprite>)> done)
{
    State().pending.push_back({path, std::move(done)});
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(const std::string& name)
{
    auto request = std::make_shared<ResourceRequest>(name);
    State().pendingObjects.push_back(request);
    return request;
}

bool Resources::Exists(const std::string& path)
{
    // A cached sprite counts as existing without a look at the disk. Otherwise only the file's
    // presence is tested, so LoadSprite can still return null for one that is not a PNG.
    if (State().sprites.contains(path))
    {
        return true;
    }
    return IsSafeResourcePath(path) && AssetFile::Exists(FileOf(path));
}

void Resources::ClearCache()
{
    // Sprites held elsewhere live on; the next load of their path makes a new sprite with a new
    // id.
    State().sprites.clear();
}

void Resources::ProcessPendingLoads()
{
    // Loads asked for by the callbacks below complete on the next call, never in this one.
    std::vector<std::shared_ptr<ResourceRequest>> objects;
    objects.swap(State().pendingObjects);
    for (const auto& request : objects)
    {
        std::shared_ptr<Prefab> prefab = Prefab::Find(request->Name());
        if (!prefab)
        {
            Debug::LogError("RESOURCES: nothing to load named '" + request->Name() + "'");
        }
        // Completed even with a null prefab, or whoever polls IsDone would wait forever.
        request->Complete(std::move(prefab));
    }
    std::vector<PendingLoad> due;
    // A callback may queue another load, and growing the vector being walked would invalidate the
    // loop, so the queue is moved out first.
    due.swap(State().pending);
    for (auto& load : due)
    {
        std::shared_ptr<Sprite> sprite = LoadSprite(load.Path);
        // A load without a callback still fills the cache. Calling an empty std::function would
        // throw.
        if (!load.Done)
        {
            continue;
        }
        // One failing callback must not keep the loads after it from completing.
        try
        {
            load.Done(std::move(sprite));
        }
        catch (const std::exception& exception)
        {
            Debug::LogError("a resource callback for '" + load.Path + "' failed: " + exception.what());
        }
    }
}

} // namespace Platform
