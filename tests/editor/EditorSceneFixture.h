#pragma once

#include "editor/EditorScenes.h"
#include "editor/TripeaksLayoutCard.h"
#include "editor/TripeaksLayoutCreator.h"
#include "game/GameSceneFixture.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Debug.h"
#include "platform/ui/InputField.h"

#include <string>
#include <vector>

// The real scenes, the developer scenes among them, on a fresh engine, preferences store and data folder.
class EditorSceneTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        Kerrowan::RegisterEditorScenes();
    }

    // The layout editor, built and started.
    Kerrowan::TripeaksLayoutCreator* OpenEditor()
    {
        Platform::SceneManager::LoadScene("LayoutEditor");
        driver->Frames(1);
        Platform::Debug::TakeRecentProblems();
        return Kerrowan::TripeaksLayoutCreator::Instance.Get();
    }

    static void Type(const std::string& field, const std::string& text)
    {
        Platform::GameObject* object = Platform::GameObject::Find(field);
        ASSERT_NE(object, nullptr) << field;
        object->GetComponent<Platform::InputField>()->SetText(text);
    }

    static Kerrowan::TripeaksLayoutCard* CardOf(int slotId)
    {
        Platform::GameObject* object = Platform::GameObject::Find("Card " + std::to_string(slotId));
        return object != nullptr ? object->GetComponent<Kerrowan::TripeaksLayoutCard>() : nullptr;
    }

    // The error lines logged since the last call.
    static std::vector<std::string> Errors()
    {
        std::vector<std::string> errors;
        for (std::string& line : Platform::Debug::TakeRecentProblems())
        {
            if (line.rfind("error: ", 0) == 0)
            {
                errors.push_back(line.substr(7));
            }
        }
        return errors;
    }

    // A card added on the given layer and placed at (x, y) with the typed values, left unselected.
    void AddCardAt(Kerrowan::TripeaksLayoutCreator& editor, int layer, int x, int y)
    {
        Type("LayerInput", std::to_string(layer));
        editor.AddCard();
        Kerrowan::TripeaksLayoutCard* card = editor.Cards.back();
        for (Kerrowan::TripeaksLayoutCard* other : editor.Cards)
        {
            if (other->CardInfo->Id > card->CardInfo->Id)
            {
                card = other;
            }
        }
        editor.SelectCard(card);
        Type("XInput", std::to_string(x));
        Type("YInput", std::to_string(y));
        editor.SetPosition();
        editor.DeselectCard();
    }

    static std::vector<int> Covers(const Kerrowan::TripeaksLayoutCard* card)
    {
        const auto& list = card->CardInfo->OverlapsId;
        return list ? *list : std::vector<int>{};
    }
};
