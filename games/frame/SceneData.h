#pragma once
// The nodes and components a scene's builder hands its controller.
//
// Each scene has one `<Name>SceneData` struct beside its controller. It extends its category's
// struct (ActionSceneData, ArtSceneData, ...), which extends FrameSceneData; the controller
// derives from its category's frame and from its own struct, and the builder fills the fields.
// A node the game cannot do without is a `Handed<T>`, named once where it is declared: the frame
// checks every one when the scene wakes, reports a missing one by name and does not set the game
// up, so the game's code uses them without a check.
//
// The structs extend each other virtually: a category's frame holds its category's struct and
// the game's struct extends that same struct, so each field exists once in the controller.
#include <string>
#include <vector>

namespace rt {
class Node;
}
class SceneData;

// One node or component of a scene's data that its builder must set. A copy (a lambda's
// capture, a list to walk over) holds the same value and is checked nowhere.
class HandedField {
  public:
    HandedField(const HandedField&) = default;
    HandedField& operator=(const HandedField& other) {
        value_ = other.value_;
        return *this;
    }

    const char* Name() const { return name_; }
    bool IsSet() const { return value_ != nullptr; }
    bool Needed() const { return needed_; }

  protected:
    HandedField(SceneData& owner, const char* name);
    ~HandedField() = default;

    void* value_ = nullptr;

  private:
    friend class SceneData;
    const char* name_;
    bool needed_ = true;
};

template <class T>
class Handed : public HandedField {
  public:
    Handed(SceneData* owner, const char* name) : HandedField(*owner, name) {}

    Handed& operator=(T* value) {
        value_ = value;
        return *this;
    }
    T* get() const { return static_cast<T*>(value_); }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
};

// The list of a scene data's handed fields, in declaration order (the category's first).
class SceneData {
  public:
    SceneData(const SceneData&) = delete;
    SceneData& operator=(const SceneData&) = delete;

    // The names of the handed fields the builder left unset.
    std::vector<std::string> UnsetFields() const;

  protected:
    SceneData() = default;
    ~SceneData() = default;
    // A category's field that this scene does without (a game with no pre-game panel): it is
    // not checked, and the code that uses it checks it.
    static void DoesWithout(HandedField& field) { field.needed_ = false; }

  private:
    friend class HandedField;
    std::vector<const HandedField*> handed_;
};

// What every game's builder hands over: the start layer or pre-game panel.
struct FrameSceneData : SceneData {
    Handed<rt::Node> _Pregame{this, "_Pregame"};
};

inline HandedField::HandedField(SceneData& owner, const char* name) : name_(name) {
    owner.handed_.push_back(this);
}

inline std::vector<std::string> SceneData::UnsetFields() const {
    std::vector<std::string> unset;
    for (const HandedField* field : handed_)
        if (field->Needed() && !field->IsSet()) unset.emplace_back(field->Name());
    return unset;
}
