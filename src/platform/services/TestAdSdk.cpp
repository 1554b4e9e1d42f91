/*
 * Stands in for an advert network inside the game: loads, shows, clicks, rewards and revenue are
 * made up from the settings and a seeded random generator, and reach the game through the AdSdk
 * events. Delayed work goes through After into one list of timers, which Tick works off as game
 * time passes; a clock component on a root object calls Tick. A full-screen advert goes from
 * loading to ready to shown, and a show uses it up, so the next one needs a new load. The
 * on-screen parts can vanish with the engine's objects, so they are held by Ref and built again
 * when needed.
 */
#include "platform/services/TestAdSdk.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Resources.h"
#include "platform/storage/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Platform
{

namespace
{

// Sent when a load loses its fillRate draw, whatever the format.
constexpr int NO_FILL = 204;
// Sent when a show finds no loaded advert, or another full-screen advert still open; an advert
// that is loaded stays loaded.
constexpr int NOT_READY = -24;
// Sent when a loaded advert meets the displayFailureRate draw; unlike NOT_READY, this uses the
// advert up.
constexpr int DISPLAY_FAILED = -23;
constexpr const char* NETWORK = "TestNetwork";
constexpr Color SCREEN_COLOR = Color::Hex(0x111827);
constexpr Color CARD_COLOR = Color::Hex(0x1F2937);
constexpr Color CLOSE_COLOR = Color::Hex(0x374151);
constexpr Color MARK_COLOR = Color::Hex(0xF5B82E);
constexpr Color INK_ON_MARK = Color::Hex(0x111827);
// The app's rounded pictures when it has them; plain rectangles otherwise (a test without assets).
constexpr const char* ROUNDED = "Sprites/UI/button";
constexpr const char* ROUND = "Sprites/UI/circle";
constexpr float ROUNDED_BORDER = 40;

// A tap on the advert itself (not on its close button) is a click.
class AdClickArea : public Component, public IPointerClickHandler
{
public:
    explicit AdClickArea(std::function<void()> onClick) : _onClick(std::move(onClick)) {}
    void OnPointerClick(PointerEventData& /*data*/) override
    {
        if (_onClick)
        {
            _onClick();
        }
    }

private:
    std::function<void()> _onClick;
};

// Centres a bold label on `position`, counted from the anchor point in the parent. It takes no
// touches, so it does not block the click area or button it lies on.
Text* AddText(GameObject* parent, const std::string& name, const std::string& text, float size, Vector2 anchor,
              Vector2 position, Vector2 box, Color color = Color::White())
{
    GameObject* object = GameObject::Create(name, parent);
    object->Transform().Place(anchor, {0.5f, 0.5f}, position, box);
    Text* label = object->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetBold(true);
    label->SetRaycastTarget(false);
    return label;
}

// Gives the object a coloured Image, with the picture at `path` when the assets have it. Touches
// are turned off because the shapes are decoration; the close button, which needs them, turns them
// on again after this call.
Image* AddShape(GameObject* object, const char* path, Color color, bool sliced)
{
    Image* image = object->AddComponent<Image>();
    if (std::shared_ptr<Sprite> sprite = Resources::Exists(path) ? Resources::LoadSprite(path) : nullptr)
    {
        if (sliced)
        {
            sprite->SetBorder(ROUNDED_BORDER, ROUNDED_BORDER, ROUNDED_BORDER, ROUNDED_BORDER);
            image->SetType(Image::ImageType::Sliced);
        }
        image->SetSprite(std::move(sprite));
    }
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

// The "TEST AD" pill that marks every test advert.
void AddBadge(GameObject* parent, Vector2 anchor, Vector2 position, float height)
{
    GameObject* badge = GameObject::Create("Badge", parent);
    // The anchor is also the pivot, so a badge in a corner is placed by that same corner. The
    // sizes follow from the height: 70 gives a pill of 210 by 70 with text of size 32.2.
    badge->Transform().Place(anchor, anchor, position, {height * 3.0f, height});
    AddShape(badge, ROUNDED, MARK_COLOR, true);
    AddText(badge, "Caption", "TEST AD", height * 0.46f, {0.5f, 0.5f}, {0, 0}, {height * 2.7f, height}, INK_ON_MARK);
}

} // namespace

// Steps the test SDK's timers and countdown on game time; lives with its on-screen parts.
// Its wake-up is a delayed call, so an idle window loop knows when the next step is due and sleeps until then.
// A bottom banner stands on the safe area's lower edge, where the scenes keep its slot, and its strip reaches down
// to the screen's edge under a gesture bar or rounded corners.
class SafeBottomStrip : public Component
{
public:
    RectTransform* Content = nullptr; // the banner's own height, at the strip's top

    void Awake() override { Follow(); }
    void Update() override { Follow(); }

private:
    void Follow()
    {
        // Dividing by the scale factor turns screen pixels into canvas units: an inset of 60 at a
        // scale of 2 adds 30.
        const float inset = Canvas::SafeArea().y / Canvas::ScaleFactor();
        const Vector2 size = Transform().SizeDelta();
        // Measured from Content because the strip's own height already holds the inset. Adding to
        // that each frame would make the strip grow, 150, 180, 210 and so on for an inset of 30,
        // where this stays at 180.
        const float height = Content != nullptr ? Content->SizeDelta().y : size.y;
        Transform().SetSizeDelta({size.x, height + inset});
    }
};

// Links the engine's frame and delayed calls to the SDK's private Tick, which it may call as a
// friend. It holds no timing state of its own; the timers stay in the SDK and so outlast a lost
// clock.
class TestAdClock : public Component
{
public:
    // Not owned. Null until EnsureRoot sets it just after adding the component, and again once the
    // SDK is destroyed, so each use checks it.
    TestAdSdk* Sdk = nullptr;
    TestAdClock()
    {
        // Invoke and CancelInvoke find the method by this name, so the three strings must stay the
        // same.
        RegisterMethod("Wake",
                       [this]
                       {
                           if (Sdk != nullptr)
                           {
                               Sdk->Tick();
                           }
                       });
    }
    // A frame may tick here and through Wake as well; the second Tick does no harm, because the
    // first took the due timers off the list.
    void Update() override
    {
        if (Sdk != nullptr)
        {
            Sdk->Tick();
        }
    }
    // Replaces the pending wake-up instead of adding one, so at most one is waiting however often
    // ScheduleWake runs.
    void WakeIn(float seconds)
    {
        CancelInvoke("Wake");
        Invoke("Wake", seconds);
    }
};

TestAdSdk::TestAdSdk(AppSettings::AdsTest settings, unsigned seed) : _settings(std::move(settings)), _random(seed)
{
}

TestAdSdk::~TestAdSdk()
{
    // Cut the link before destroying the root: should the clock still get an Update or a Wake
    // before it is gone, it finds null instead of a dead SDK.
    if (TestAdClock* clock = _clock.Get())
    {
        clock->Sdk = nullptr;
    }
    if (GameObject* root = _root.Get())
    {
        GameObject::Destroy(root);
    }
}

void TestAdSdk::SetSdkKey(const std::string& /*key*/)
{
    // The test network takes any key; it is never shown.
}

void TestAdSdk::SetUserId(const std::string& /*userId*/)
{
}

void TestAdSdk::InitializeSdk()
{
    // `_initializing` stays set after the start, so a second call at any time neither adds a timer
    // nor sends the event again.
    if (_initializing || _initialized)
    {
        return;
    }
    _initializing = true;
    Debug::Log("ADS: the test-mode advert SDK starts; no real adverts are shown");
    After(static_cast<float>(_settings.initSeconds),
          [this]
          {
              // Set before the event, so a listener that asks IsInitialized gets true.
              _initialized = true;
              OnSdkInitializedEvent.Invoke(GetConfiguration());
          });
}

AdSdkConfiguration TestAdSdk::GetConfiguration() const
{
    return {_settings.country};
}

// --- Banner

void TestAdSdk::CreateBanner(const std::string& adUnitId, BannerPosition /*position*/)
{
    _bannerUnit = adUnitId;
    // A repeated call changes just the unit id. The load under way reads `_bannerUnit` when it
    // finishes, so its events carry the newest id.
    if (_bannerCreated)
    {
        return;
    }
    _bannerCreated = true;
    LoadBanner();
}

// Tries one fill after `loadSeconds`. A failure sends its event and sets a new timer, so with a
// fillRate of 0 there is one failed event per delay until SetFillRate raises the chance. A success
// sets no further timer.
void TestAdSdk::LoadBanner()
{
    After(static_cast<float>(_settings.loadSeconds),
          [this]
          {
              if (!Draw(_settings.fillRate))
              {
                  Banner.OnAdLoadFailedEvent.Invoke(_bannerUnit, {NO_FILL, "No fill"});
                  LoadBanner(); // a banner keeps trying by itself
                  return;
              }
              // Both flags are set before the event, because a listener may call ShowBanner at
              // once, which then builds the strip and pays. The update after the event finds the
              // banner paid and does not pay twice.
              _bannerLoaded = true;
              _bannerPaid = false;
              Banner.OnAdLoadedEvent.Invoke(_bannerUnit, Info(_bannerUnit, "BANNER"));
              UpdateBannerStrip();
          });
}

void TestAdSdk::SetBannerBackgroundColor(const std::string& /*adUnitId*/, Color color)
{
    // A see-through background would let the table show behind the test label; keep the strip readable.
    if (color.a > 0)
    {
        _bannerBackground = color;
    }
}

void TestAdSdk::ShowBanner(const std::string& /*adUnitId*/)
{
    // Before a banner has loaded this just records the wish; LoadBanner calls UpdateBannerStrip
    // after the fill, and the strip appears then.
    _bannerRequested = true;
    UpdateBannerStrip();
}

void TestAdSdk::HideBanner(const std::string& /*adUnitId*/)
{
    _bannerRequested = false;
    UpdateBannerStrip();
}

bool TestAdSdk::IsBannerShown(const std::string& /*adUnitId*/) const
{
    return _banner && _banner->ActiveSelf();
}

// Brings the strip in line with the two flags: it shows when a banner is both requested and
// loaded. Every change to either flag must be followed by this call.
void TestAdSdk::UpdateBannerStrip()
{
    const bool visible = _bannerRequested && _bannerLoaded;
    if (!visible)
    {
        // There may be no strip yet, as when HideBanner comes before the first show. An existing
        // one is switched off and kept for the next show.
        if (GameObject* banner = _banner.Get())
        {
            banner->SetActive(false);
        }
        return;
    }
    // Built at the first show, and again if the engine's objects were reset in between.
    if (!_banner)
    {
        GameObject* strip = GameObject::Create("TestBanner", EnsureRoot());
        strip->Transform().SetAnchors({0, 0}, {1, 0});
        strip->Transform().SetPivot({0.5f, 0});
        strip->Transform().SetSizeDelta({0, BANNER_HEIGHT});
        Image* background = strip->AddComponent<Image>();
        // The colour is read here once, so SetBannerBackgroundColor has to come before the first
        // show to have an effect.
        background->SetColor(_bannerBackground);
        GameObject* banner = GameObject::Create("Content", strip);
        // Content hangs from the strip's top edge with a fixed height, so the inset that
        // SafeBottomStrip adds appears below it and the label stays clear of a gesture bar.
        banner->Transform().SetAnchors({0, 1}, {1, 1});
        banner->Transform().SetPivot({0.5f, 1});
        banner->Transform().SetSizeDelta({0, BANNER_HEIGHT});
        strip->AddComponent<SafeBottomStrip>()->Content = &banner->Transform();
        GameObject* edge = GameObject::Create("Edge", banner);
        edge->Transform().SetAnchors({0, 1}, {1, 1});
        edge->Transform().SetPivot({0.5f, 1});
        edge->Transform().SetSizeDelta({0, 3});
        edge->AddComponent<Image>()->SetColor(MARK_COLOR.WithAlpha(0.6f));
        edge->GetComponent<Image>()->SetRaycastTarget(false);
        AddBadge(banner, {0.5f, 0.5f}, {-330, 0}, 56);
        strip->AddComponent<AdClickArea>(
            [this]
            {
                // The unit id is read at the tap, not when the strip is built, so it is the one
                // from the latest CreateBanner. Nothing really opens, so expanded and collapsed
                // follow the click directly.
                const AdInfo info = Info(_bannerUnit, "BANNER");
                Banner.OnAdClickedEvent.Invoke(_bannerUnit, info);
                Banner.OnAdExpandedEvent.Invoke(_bannerUnit, info);
                Banner.OnAdCollapsedEvent.Invoke(_bannerUnit, info);
            });
        AddText(banner, "Label", "Test advert", 54, {0.5f, 0.5f}, {60, 0}, {560, 110}, MARK_COLOR);
        _banner = strip;
    }
    _banner->SetActive(true);
    // Showing, hiding and showing the same loaded banner pays once.
    if (!_bannerPaid)
    {
        _bannerPaid = true;
        Banner.OnAdRevenuePaidEvent.Invoke(_bannerUnit, Info(_bannerUnit, "BANNER"));
    }
}

// --- Interstitial and rewarded

void TestAdSdk::Load(LoadState& state, const std::string& adUnitId, const char* format, bool rewarded)
{
    // A repeated load returns without an event, even with another adUnitId, so a caller that waits
    // for one must have started from None.
    if (state != LoadState::None)
    {
        return; // one advert per format at a time, as a network keeps it
    }
    state = LoadState::Loading;
    // `state` is captured by reference to `_interstitial` or `_rewarded`, members that live as
    // long as the timer list. The unit id is copied, as the caller's string may be gone when the
    // timer runs; `format` must be a literal for the same reason.
    After(static_cast<float>(_settings.loadSeconds),
          [this, &state, adUnitId, format, rewarded]
          {
              if (!Draw(_settings.fillRate))
              {
                  // Back to None before the event, so a listener can call Load again from inside
                  // it; while Loading, that call would be ignored.
                  state = LoadState::None;
                  const AdErrorInfo error{NO_FILL, "No fill"};
                  (rewarded ? Rewarded.OnAdLoadFailedEvent : Interstitial.OnAdLoadFailedEvent).Invoke(adUnitId, error);
                  return;
              }
              state = LoadState::Ready;
              (rewarded ? Rewarded.OnAdLoadedEvent : Interstitial.OnAdLoadedEvent)
                  .Invoke(adUnitId, Info(adUnitId, format));
          });
}

void TestAdSdk::LoadInterstitial(const std::string& adUnitId)
{
    Load(_interstitial, adUnitId, "INTER", false);
}

bool TestAdSdk::IsInterstitialReady(const std::string& /*adUnitId*/) const
{
    // Ready does not mean the screen is free: ShowInterstitial still refuses while another
    // full-screen advert is open.
    return _interstitial == LoadState::Ready;
}

void TestAdSdk::ShowInterstitial(const std::string& adUnitId, const std::string& /*placement*/,
                                 const std::string& customData)
{
    const AdInfo info = Info(adUnitId, "INTER");
    if (_interstitial != LoadState::Ready || _showing != FullScreenAd::None)
    {
        Interstitial.OnAdDisplayFailedEvent.Invoke(adUnitId, {NOT_READY, "The advert is not ready"}, info);
        return;
    }
    // Used up before the draw and the events, so a display failure also needs a new load, and a
    // listener may start that load straight away.
    _interstitial = LoadState::None;
    if (Draw(_settings.displayFailureRate))
    {
        Interstitial.OnAdDisplayFailedEvent.Invoke(adUnitId, {DISPLAY_FAILED, "Test display failure"}, info);
        return;
    }
    _lastCustomData = customData;
    OpenFullScreen(FullScreenAd::Interstitial, adUnitId);
    Interstitial.OnAdDisplayedEvent.Invoke(adUnitId, info);
    Interstitial.OnAdRevenuePaidEvent.Invoke(adUnitId, info);
}

void TestAdSdk::LoadRewardedAd(const std::string& adUnitId)
{
    Load(_rewarded, adUnitId, "REWARDED", true);
}

bool TestAdSdk::IsRewardedAdReady(const std::string& /*adUnitId*/) const
{
    return _rewarded == LoadState::Ready;
}

// Follows the same steps as ShowInterstitial, with its own load state. The reward is not given
// here; UpdateCountdown sends it when the countdown runs out.
void TestAdSdk::ShowRewardedAd(const std::string& adUnitId, const std::string& /*placement*/,
                               const std::string& customData)
{
    const AdInfo info = Info(adUnitId, "REWARDED");
    if (_rewarded != LoadState::Ready || _showing != FullScreenAd::None)
    {
        Rewarded.OnAdDisplayFailedEvent.Invoke(adUnitId, {NOT_READY, "The advert is not ready"}, info);
        return;
    }
    _rewarded = LoadState::None;
    if (Draw(_settings.displayFailureRate))
    {
        Rewarded.OnAdDisplayFailedEvent.Invoke(adUnitId, {DISPLAY_FAILED, "Test display failure"}, info);
        return;
    }
    _lastCustomData = customData;
    OpenFullScreen(FullScreenAd::Rewarded, adUnitId);
    Rewarded.OnAdDisplayedEvent.Invoke(adUnitId, info);
    Rewarded.OnAdRevenuePaidEvent.Invoke(adUnitId, info);
}

// Sets the state first and builds the screen after it, since UpdateCountdown and ScheduleWake at
// the end read that state. The end is kept as a point in game time: 5 seconds opened at 100 end at
// 105.
void TestAdSdk::OpenFullScreen(FullScreenAd kind, const std::string& adUnitId)
{
    _showing = kind;
    _showingUnit = adUnitId;
    _countdownEnd = Time::GameTime() + static_cast<float>(std::max(0.0, _settings.adSeconds));
    _countdownDone = false;
    const bool rewarded = kind == FullScreenAd::Rewarded;

    GameObject* screen = GameObject::Create("TestAdScreen", EnsureRoot());
    screen->Transform().Stretch();
    screen->AddComponent<Image>()->SetColor(SCREEN_COLOR); // takes every touch meant for the game below
    screen->AddComponent<AdClickArea>(
        [this, rewarded]
        {
            const AdInfo info = Info(_showingUnit, rewarded ? "REWARDED" : "INTER");
            (rewarded ? Rewarded.OnAdClickedEvent : Interstitial.OnAdClickedEvent).Invoke(_showingUnit, info);
        });
    // A card in the middle as a network's test creative has: a play mark, the name, the kind, the countdown.
    GameObject* card = GameObject::Create("Card", screen);
    card->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {860, 940});
    AddShape(card, ROUNDED, CARD_COLOR, true);
    GameObject* play = GameObject::Create("Play", card);
    play->Transform().Place({0.5f, 1}, {0.5f, 1}, {0, -90}, {240, 240});
    AddShape(play, ROUND, MARK_COLOR, false);
    AddText(play, "Mark", "\u25B6", 120, {0.5f, 0.5f}, {14, 0}, {200, 200}, INK_ON_MARK);
    AddText(screen, "Label", "Test advert", 110, {0.5f, 0.5f}, {0, 60}, {800, 150}, MARK_COLOR);
    AddText(screen, "Kind", rewarded ? "Rewarded video" : "Interstitial", 60, {0.5f, 0.5f}, {0, -70}, {800, 90});
    _countdown = AddText(screen, "Countdown", "", 48, {0.5f, 0.5f}, {0, -230}, {800, 80}, Color::Hex(0xC7CDD6));
    AddBadge(screen, {0, 1}, {40, -50}, 70);

    GameObject* close = GameObject::Create("TestAdClose", screen);
    close->Transform().Place({1, 1}, {1, 1}, {-40, -40}, {260, 100});
    Image* closeShape = AddShape(close, ROUNDED, CLOSE_COLOR, true);
    // AddShape turned touches off. Without them the button could not be tapped, and the tap would
    // land on the advert's click area behind it.
    closeShape->SetRaycastTarget(true);
    close->AddComponent<Button>()->OnClick().AddListener([this] { CloseAd(); });
    AddText(close, "Caption", "\u2715  CLOSE", 42, {0.5f, 0.5f}, {0, 0}, {240, 90});
    _screen = screen;
    // Fills the empty label now instead of at the next Tick, then sets the wake-up for its next
    // change.
    UpdateCountdown();
    ScheduleWake();
}

// Called at opening and from each Tick. The first call with no time left marks the countdown done,
// changes the label and sends a rewarded advert's reward; later calls return at the top. Closing
// early sets `_showing` to None, so the reward is never reached.
void TestAdSdk::UpdateCountdown()
{
    if (_showing == FullScreenAd::None || _countdownDone)
    {
        return;
    }
    const bool rewarded = _showing == FullScreenAd::Rewarded;
    const float left = CountdownLeft();
    if (left > 0)
    {
        if (Text* countdown = _countdown.Get())
        {
            // Rounds up, so 4.3 seconds left reads 5. The small subtraction keeps a float just
            // above a whole number from showing one too many: 4.00005 reads 4.
            const int seconds = static_cast<int>(std::ceil(left - 1e-4f));
            countdown->SetText((rewarded ? "Reward in " : "Ends in ") + std::to_string(seconds) + " s");
        }
        return;
    }
    // Marked before the event, so a listener that leads back here cannot get a second reward.
    _countdownDone = true;
    if (Text* countdown = _countdown.Get())
    {
        countdown->SetText(rewarded ? "Reward granted" : "Advert over");
    }
    if (rewarded)
    {
        Rewarded.OnAdReceivedRewardEvent.Invoke(_showingUnit, {"reward", 1}, Info(_showingUnit, "REWARDED"));
    }
}

void TestAdSdk::CloseAd()
{
    if (_showing == FullScreenAd::None)
    {
        return;
    }
    const bool rewarded = _showing == FullScreenAd::Rewarded;
    // Copied because the member is cleared below, while the hidden event still needs the id.
    const std::string unit = _showingUnit;
    // The SDK shows nothing by the time the hidden event goes out, so a listener can open the next
    // advert from inside it.
    _showing = FullScreenAd::None;
    _showingUnit.clear();
    if (GameObject* screen = _screen.Get())
    {
        GameObject::Destroy(screen);
    }
    _screen = nullptr;
    _countdown = nullptr;
    const AdInfo info = Info(unit, rewarded ? "REWARDED" : "INTER");
    (rewarded ? Rewarded.OnAdHiddenEvent : Interstitial.OnAdHiddenEvent).Invoke(unit, info);
}

float TestAdSdk::CountdownLeft() const
{
    if (_showing == FullScreenAd::None)
    {
        return 0;
    }
    return std::max(0.0f, _countdownEnd - Time::GameTime());
}

// --- Clock

void TestAdSdk::Tick()
{
    UpdateCountdown();
    const float now = Time::GameTime();
    // Due actions may schedule more; those wait for a later frame.
    std::vector<Timer> due;
    // Due timers are moved out before any runs, because an action may call After, which adds to
    // `_timers` and would break this loop's iterator. They run in the order they were added, not
    // by due time.
    for (auto it = _timers.begin(); it != _timers.end();)
    {
        // The margin absorbs float rounding: a timer due at 2.0 runs at 1.99995 instead of needing
        // one more wake-up.
        if (now >= it->Due - 1e-4f)
        {
            due.push_back(std::move(*it));
            it = _timers.erase(it);
            continue;
        }
        ++it;
    }
    for (Timer& timer : due)
    {
        timer.Action();
    }
    ScheduleWake();
}

void TestAdSdk::ScheduleWake()
{
    TestAdClock* clock = _clock.Get();
    if (clock == nullptr)
    {
        return;
    }
    const float now = Time::GameTime();
    // -1 means nothing is waiting. With timers due in 0.5 and 2 seconds and 4.3 left on the
    // countdown, the wake-up comes in 0.3.
    float next = -1;
    for (const Timer& timer : _timers)
    {
        next = next < 0 ? timer.Due - now : std::min(next, timer.Due - now);
    }
    if (_showing != FullScreenAd::None && !_countdownDone)
    {
        // The countdown label changes on every whole second left.
        const float left = CountdownLeft();
        // The same margin as in the label: 5.0 left gives a full second, 5 - 4, and not 0, which
        // would wake the clock again at once.
        const float toNextSecond = left - std::floor(left - 1e-4f);
        next = next < 0 ? toNextSecond : std::min(next, toNextSecond);
    }
    if (next >= 0)
    {
        clock->WakeIn(std::max(0.0f, next));
    }
}

// Runs the action from a Tick once the delay has passed; a negative delay counts as 0. The root
// comes first, since without its clock no wake-up could be set.
void TestAdSdk::After(float seconds, std::function<void()> action)
{
    EnsureRoot();
    _timers.push_back({Time::GameTime() + std::max(0.0f, seconds), std::move(action)});
    ScheduleWake();
}

// Returns the living root, or makes one with a new clock. Timers set before a reset stay in the
// list, and the new clock carries on with them.
GameObject* TestAdSdk::EnsureRoot()
{
    if (GameObject* root = _root.Get())
    {
        return root;
    }
    // Gone with a reset engine: the parts on screen went with it.
    _banner = nullptr;
    _screen = nullptr;
    _countdown = nullptr;
    if (_showing != FullScreenAd::None)
    {
        // The advert went with its screen; a value left here would make later shows fail with
        // NOT_READY.
        _showing = FullScreenAd::None;
    }
    GameObject* root = GameObject::Create("TestAds");
    root->Transform().Stretch();
    GameObject::DontDestroyOnLoad(root);
    TestAdClock* clock = root->AddComponent<TestAdClock>();
    clock->Sdk = this;
    _clock = clock;
    _root = root;
    return root;
}

// A chance of 1 or more, or of 0 or less, is answered without taking a random number. Such a rate
// therefore does not shift the sequence that the other draws get from the seed.
bool TestAdSdk::Draw(double chance)
{
    if (chance >= 1)
    {
        return true;
    }
    if (chance <= 0)
    {
        return false;
    }
    return std::uniform_real_distribution<double>(0, 1)(_random) < chance;
}

AdInfo TestAdSdk::Info(const std::string& adUnitId, const char* format) const
{
    return {adUnitId, format, NETWORK, _settings.revenue};
}

} // namespace Platform
