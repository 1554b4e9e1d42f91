#include "presentation/CardShirtManager.h"

namespace Kerrowan::Controller
{

namespace
{
const std::string DEFAULT_BACK = "Blue";
const std::string DEFAULT_FRONT = "Classic";
const std::string DEFAULT_BACKGROUND = "Green";
} // namespace

CardShirtManager* CardShirtManager::Instance = nullptr;

CardShirtManager::CardShirtManager()
{
    Instance = this;
    BackgroundVisual.DefaultName = DEFAULT_BACKGROUND;
    BackgroundVisual.VisualName = DEFAULT_BACKGROUND;
    CardBackVisual.DefaultName = DEFAULT_BACK;
    CardBackVisual.VisualName = DEFAULT_BACK;
    CardFrontVisual.DefaultName = DEFAULT_FRONT;
    CardFrontVisual.VisualName = DEFAULT_FRONT;
}

CardShirtManager::~CardShirtManager()
{
    if (Instance == this)
    {
        Instance = nullptr;
    }
}

void CardShirtManager::Awake()
{
    Instance = this;
}

void CardShirtManager::OnDestroy()
{
    if (Instance == this)
    {
        Instance = nullptr;
    }
}

CardVisualData CardShirtManager::VisualData() const
{
    return CardVisualData(CardBackVisual.VisualName, CardFrontVisual.VisualName);
}

} // namespace Kerrowan::Controller
