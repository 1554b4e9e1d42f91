/*
 * Keeps at most one waiting request for the whole program; Set replaces an earlier one, and Take
 * is Peek followed by clearing.
 */
#include "game/DealRequest.h"

namespace Kerrowan::Controller
{

namespace
{

std::optional<DealRequest::Request>& Pending()
{
    static std::optional<DealRequest::Request> request;
    return request;
}

} // namespace

void DealRequest::Set(Request request)
{
    Pending() = std::move(request);
}

std::optional<DealRequest::Request> DealRequest::Peek(const std::string& game)
{
    const std::optional<Request>& pending = Pending();
    // A request for another game stays pending until that game asks; an empty Game matches
    // whichever asks first.
    if (!pending || (!pending->Game.empty() && pending->Game != game))
    {
        return std::nullopt;
    }
    return pending;
}

std::optional<DealRequest::Request> DealRequest::Take(const std::string& game)
{
    std::optional<Request> taken = Peek(game);
    if (taken)
    {
        Pending().reset();
    }
    return taken;
}

void DealRequest::Clear()
{
    Pending().reset();
}

} // namespace Kerrowan::Controller
