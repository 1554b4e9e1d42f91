// The stored set of active TriPeaks layouts, read as a TriPeaks scene reads it: whatever the text, the set that
// comes out names layouts that exist, at least one, and a random deal finds one of them.

#include "FuzzSupport.h"
#include "variants/tripeaks/TripeaksLayoutContainer.h"

#include <memory>
#include <string>

using Kerrowan::Controller::TripeaksLayoutContainer;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::StartEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::unique_ptr<TripeaksLayoutContainer> layouts =
        TripeaksLayoutContainer::LoadFromFile(SOLITAIRE_SOURCE_DIR "/assets/Tripeaks/TripeaksLayoutContainer.json");
    Platform::PlayerPrefs::SetString(std::string(TripeaksLayoutContainer::TRIPEAKS_LAYOUTS),
                                     std::string(FuzzSupport::Text(data, size)));
    layouts->GetLayoutsSettings();
    FUZZ_REQUIRE(!layouts->ActiveLayouts.empty());
    for (int id : layouts->ActiveLayouts)
    {
        FUZZ_REQUIRE(layouts->HasLayout(id));
    }
    layouts->SetRandomLayout();
    FUZZ_REQUIRE(layouts->CurrentLayout != nullptr && layouts->IsActiveLayout(layouts->CurrentLayout->LayoutId));
    FuzzSupport::ForgetProblems();
    return 0;
}
