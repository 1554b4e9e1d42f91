#include "platform/render/DrawList.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace Platform
{

namespace
{

constexpr std::size_t MAX_RECTANGLES = 16;

class Fnv
{
public:
    template <class... T> void Add(const T&... values) { (AddBytes(values), ...); }
    std::uint64_t Value() const { return _hash; }

private:
    template <class T> void AddBytes(const T& value)
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (std::size_t i = 0; i < sizeof(T); ++i)
        {
            _hash = (_hash ^ bytes[i]) * 1099511628211ULL;
        }
    }
    std::uint64_t _hash = 14695981039346656037ULL;
};

bool SameRect(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool SameFRect(const SDL_FRect& a, const SDL_FRect& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool SameColor(const SDL_Color& a, const SDL_Color& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b)
{
    return a.position.x == b.position.x && a.position.y == b.position.y && SameColor(a.color, b.color) &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

bool IsEmpty(const SDL_Rect& r)
{
    return r.w <= 0 || r.h <= 0;
}

long long Area(const SDL_Rect& r)
{
    return static_cast<long long>(r.w) * r.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b)
{
    SDL_Rect joined{};
    SDL_UnionRect(&a, &b, &joined);
    return joined;
}

bool Overlap(const SDL_Rect& a, const SDL_Rect& b)
{
    return SDL_HasIntersection(&a, &b) == SDL_TRUE;
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Joins rectangles whose union covers little more than what they stand for, until at most MAX_RECTANGLES are left.
// A joined rectangle stands for the pixels of its parts, not for its whole area, so a trail of small ones (sparks
// behind a dragged card) does not snowball into one big one. Rectangles that are not joined may overlap: each is
// redrawn from the clear up, so the pixels they share come out the same.
void Join(std::vector<SDL_Rect>& rects)
{
    std::vector<long long> weight;
    weight.reserve(rects.size());
    for (const SDL_Rect& rect : rects)
    {
        weight.push_back(Area(rect));
    }
    auto joinAt = [&](std::size_t i, std::size_t j)
    {
        rects[i] = Union(rects[i], rects[j]);
        weight[i] += weight[j];
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
        weight.erase(weight.begin() + static_cast<std::ptrdiff_t>(j));
    };
    bool joined = true;
    while (joined)
    {
        joined = false;
        for (std::size_t i = 0; i < rects.size() && !joined; ++i)
        {
            for (std::size_t j = i + 1; j < rects.size() && !joined; ++j)
            {
                if (Area(Union(rects[i], rects[j])) * 2 <= (weight[i] + weight[j]) * 3)
                {
                    joinAt(i, j);
                    joined = true;
                }
            }
        }
    }
    while (rects.size() > MAX_RECTANGLES)
    {
        // The pair whose union adds the least area.
        std::size_t bestI = 0;
        std::size_t bestJ = 1;
        long long bestCost = -1;
        for (std::size_t i = 0; i < rects.size(); ++i)
        {
            for (std::size_t j = i + 1; j < rects.size(); ++j)
            {
                const long long cost = Area(Union(rects[i], rects[j])) - weight[i] - weight[j];
                if (bestCost < 0 || cost < bestCost)
                {
                    bestCost = cost;
                    bestI = i;
                    bestJ = j;
                }
            }
        }
        joinAt(bestI, bestJ);
    }
}

// Indices into `sequence` of a longest strictly increasing subsequence.
std::vector<std::size_t> LongestIncreasing(const std::vector<int>& sequence)
{
    std::vector<std::size_t> tails; // index of the smallest tail of each length
    std::vector<std::ptrdiff_t> before(sequence.size(), -1);
    for (std::size_t i = 0; i < sequence.size(); ++i)
    {
        auto at = std::lower_bound(tails.begin(), tails.end(), sequence[i],
                                   [&](std::size_t tail, int value) { return sequence[tail] < value; });
        if (at != tails.begin())
        {
            before[i] = static_cast<std::ptrdiff_t>(*(at - 1));
        }
        if (at == tails.end())
        {
            tails.push_back(i);
        }
        else
        {
            *at = i;
        }
    }
    std::vector<std::size_t> chain;
    for (std::ptrdiff_t i = tails.empty() ? -1 : static_cast<std::ptrdiff_t>(tails.back()); i >= 0; i = before[i])
    {
        chain.push_back(static_cast<std::size_t>(i));
    }
    std::reverse(chain.begin(), chain.end());
    return chain;
}

} // namespace

bool DrawOp::SameAs(const DrawOp& other) const
{
    if (Type != other.Type || ClipSafe != other.ClipSafe || Clipped != other.Clipped || TextureId != other.TextureId ||
        Texture != other.Texture || !SameColor(Tint, other.Tint) || !SameRect(Bounds, other.Bounds) ||
        (Clipped && !SameRect(Clip, other.Clip)))
    {
        return false;
    }
    switch (Type)
    {
    case Kind::Fill:
        return SameFRect(Target, other.Target);
    case Kind::Copy:
        return SameRect(Source, other.Source) && SameFRect(Target, other.Target);
    case Kind::CopyEx:
        return SameRect(Source, other.Source) && SameFRect(Target, other.Target) && Angle == other.Angle &&
               Flip == other.Flip;
    case Kind::Geometry:
        return std::equal(Vertices.begin(), Vertices.end(), other.Vertices.begin(), SameVertex);
    }
    return false;
}

std::uint64_t DrawOp::Hash() const
{
    Fnv hash;
    hash.Add(Type, TextureId, Tint.r, Tint.g, Tint.b, Tint.a, Bounds.x, Bounds.y, Bounds.w, Bounds.h);
    if (Type == Kind::Geometry)
    {
        for (const SDL_Vertex& vertex : Vertices)
        {
            hash.Add(vertex.tex_coord.x, vertex.tex_coord.y);
        }
    }
    else
    {
        hash.Add(Target.x, Target.y, Target.w, Target.h, Source.x, Source.y);
    }
    return hash.Value();
}

void DrawList::Add(DrawOp op, int screenWidth, int screenHeight)
{
    const SDL_Rect screen{0, 0, screenWidth, screenHeight};
    SDL_Rect bounds{};
    if (SDL_IntersectRect(&op.Bounds, &screen, &bounds) != SDL_TRUE)
    {
        return; // off the screen
    }
    if (op.Clipped)
    {
        SDL_Rect inside{};
        if (SDL_IntersectRect(&bounds, &op.Clip, &inside) != SDL_TRUE)
        {
            return;
        }
        bounds = inside;
    }
    op.Bounds = bounds;
    _ops.push_back(op);
}

std::vector<SDL_Rect> DrawList::Damage(const DrawList& previous) const
{
    // Each op of this frame takes the first unused identical op of the previous frame. Most of a frame is the last
    // one's again, from the start up to the first op that changed and from the last one that changed to the end (a
    // table under a dragged card, the bar over it): those ops take their own places, unhashed.
    const std::size_t count = _ops.size();
    const std::size_t before = previous._ops.size();
    std::size_t same = 0;
    while (same < count && same < before && _ops[same].SameAs(previous._ops[same]))
    {
        ++same;
    }
    if (same == count && same == before)
    {
        return {};
    }
    std::size_t sameEnd = 0;
    while (same + sameEnd < count && same + sameEnd < before &&
           _ops[count - 1 - sameEnd].SameAs(previous._ops[before - 1 - sameEnd]))
    {
        ++sameEnd;
    }
    std::unordered_multimap<std::uint64_t, std::size_t> earlier;
    earlier.reserve(before - sameEnd - same);
    for (std::size_t i = same; i < before - sameEnd; ++i)
    {
        earlier.emplace(previous._ops[i].Hash(), i);
    }
    std::vector<bool> oldUsed(before, false);
    std::vector<int> matchedOld;
    std::vector<std::size_t> matchedNew;
    std::vector<SDL_Rect> damage;
    auto match = [&](std::size_t old, std::size_t now)
    {
        oldUsed[old] = true;
        matchedOld.push_back(static_cast<int>(old));
        matchedNew.push_back(now);
    };
    for (std::size_t i = 0; i < same; ++i)
    {
        match(i, i);
    }
    for (std::size_t i = same; i < count - sameEnd; ++i)
    {
        const auto [first, last] = earlier.equal_range(_ops[i].Hash());
        std::ptrdiff_t found = -1;
        for (auto it = first; it != last; ++it)
        {
            const std::size_t candidate = it->second;
            if (!oldUsed[candidate] && (found < 0 || candidate < static_cast<std::size_t>(found)) &&
                previous._ops[candidate].SameAs(_ops[i]))
            {
                found = static_cast<std::ptrdiff_t>(candidate);
            }
        }
        if (found < 0)
        {
            damage.push_back(_ops[i].Bounds);
            continue;
        }
        match(static_cast<std::size_t>(found), i);
    }
    for (std::size_t k = sameEnd; k > 0; --k)
    {
        match(before - k, count - k);
    }
    for (std::size_t i = 0; i < before; ++i)
    {
        if (!oldUsed[i])
        {
            damage.push_back(previous._ops[i].Bounds);
        }
    }
    // Ops kept in their order draw the same pixels; one that changed places with others is drawn anew.
    std::vector<bool> inOrder(matchedOld.size(), false);
    for (std::size_t index : LongestIncreasing(matchedOld))
    {
        inOrder[index] = true;
    }
    for (std::size_t k = 0; k < matchedOld.size(); ++k)
    {
        if (!inOrder[k])
        {
            damage.push_back(_ops[matchedNew[k]].Bounds);
        }
    }
    std::erase_if(damage, IsEmpty);
    if (damage.empty())
    {
        return damage;
    }
    Join(damage);
    // A scaled copy that a rectangle touches is redrawn whole: the rectangle grows over it, until none sticks out.
    bool grew = true;
    while (grew)
    {
        grew = false;
        for (const DrawOp& op : _ops)
        {
            if (op.ClipSafe)
            {
                continue;
            }
            for (SDL_Rect& rect : damage)
            {
                if (Overlap(rect, op.Bounds) && !Contains(rect, op.Bounds))
                {
                    rect = Union(rect, op.Bounds);
                    grew = true;
                }
            }
        }
        if (grew)
        {
            Join(damage);
        }
    }
    return damage;
}

} // namespace Platform
