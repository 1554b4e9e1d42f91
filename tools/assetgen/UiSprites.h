#pragma once

#include "Painter.h"

namespace Kerrowan::AssetGen
{

class AssetWriter;
class CardFacePainter;

// Draws the UI building blocks: panels, buttons, switches, badges, particles and the title emblem.
class UiSpritePainter
{
public:
    explicit UiSpritePainter(const CardFacePainter& faces) : _faces(faces) {}

    void WriteAll(AssetWriter& writer) const;

    Surface Panel() const;
    Surface Button() const;
    Surface Circle() const;
    Surface CardShadow() const;
    Surface Star() const;
    Surface RewardStar() const;
    Surface Glow() const;
    Surface Switch(bool on) const;
    Surface Toggle(bool on) const;
    Surface CheckmarkBadge() const;
    Surface Logo() const;

private:
    const CardFacePainter& _faces;
};

} // namespace Kerrowan::AssetGen
