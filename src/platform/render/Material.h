#pragma once

#include "platform/render/Sprite.h"

#include <map>
#include <memory>
#include <string>

namespace Platform
{

// What something is drawn with: pictures by property name, "_MainTex" the main one.
class Material
{
public:
    static constexpr const char* MAIN_TEXTURE = "_MainTex";

    bool HasProperty(const std::string& name) const { return _textures.contains(name); }
    std::shared_ptr<Sprite> GetTexture(const std::string& name) const
    {
        auto it = _textures.find(name);
        return it == _textures.end() ? nullptr : it->second;
    }
    void SetTexture(const std::string& name, std::shared_ptr<Sprite> texture) { _textures[name] = std::move(texture); }

private:
    std::map<std::string, std::shared_ptr<Sprite>> _textures;
};

} // namespace Platform
