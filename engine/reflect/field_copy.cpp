/*
 * Moves field values through a tape: the recorder appends one entry for each callback, and the
 * player takes the entries back in the same order. Next hands out an entry only when its type is
 * the one asked for, so both classes must use the same type for the same callback. After the first
 * mismatch the player changes nothing more.
 */
#include "engine/reflect/field_copy.hpp"

namespace engine {

// ---- recorder

void FieldRecorder::OnBool(const FieldKey&, bool& value) {
    tape_.values.emplace_back(value);
}

void FieldRecorder::OnInteger(const FieldKey&, long long& value, long long, long long) {
    // The limits are ignored, so the value is copied exactly even when it lies outside them.
    tape_.values.emplace_back(value);
}

void FieldRecorder::OnNumber(const FieldKey&, double& value, bool) {
    tape_.values.emplace_back(value);
}

void FieldRecorder::OnString(const FieldKey&, std::string& value) {
    tape_.values.emplace_back(value);
}

void FieldRecorder::OnReference(const FieldKey&, ReferenceSlot& slot) {
    tape_.values.emplace_back(slot.target());
}

void FieldRecorder::OnAsset(const FieldKey&, AssetSlot& slot) {
    tape_.values.emplace_back(FieldTape::Asset{slot.address(), slot.Held()});
}

bool FieldRecorder::EnterList(const FieldKey&, std::size_t& size, ListShape) {
    // Length is a type of its own, so a list's size can't be mistaken for an integer field.
    // Present does the same for an optional's flag and a bool.
    tape_.values.emplace_back(FieldTape::Length{size});
    return true;
}

bool FieldRecorder::EnterOptional(const FieldKey&, bool& present) {
    tape_.values.emplace_back(FieldTape::Present{present});
    return present;
}

// ---- player

void FieldPlayer::OnBool(const FieldKey&, bool& value) {
    if (const bool* v = Next<bool>()) value = *v;
}

void FieldPlayer::OnInteger(const FieldKey&, long long& value, long long, long long) {
    if (const long long* v = Next<long long>()) value = *v;
}

void FieldPlayer::OnNumber(const FieldKey&, double& value, bool) {
    if (const double* v = Next<double>()) value = *v;
}

void FieldPlayer::OnString(const FieldKey&, std::string& value) {
    if (const std::string* v = Next<std::string>()) value = *v;
}

void FieldPlayer::OnReference(const FieldKey&, ReferenceSlot& slot) {
    // Next returns a pointer to the recorded pointer. A source reference that was null is
    // therefore still found and passed to Assign, while a null from Next leaves the slot alone.
    if (Object* const* target = Next<Object*>()) slot.Assign(*target);
}

void FieldPlayer::OnAsset(const FieldKey&, AssetSlot& slot) {
    if (const FieldTape::Asset* asset = Next<FieldTape::Asset>()) {
        // The address and the held asset come from one entry, so the slot gets both or neither.
        slot.address() = asset->address;
        slot.Share(asset->held);
    }
}

bool FieldPlayer::EnterList(const FieldKey&, std::size_t& size, ListShape) {
    const FieldTape::Length* length = Next<FieldTape::Length>();
    // Without a matching entry the target's size stays as it was and the list is not entered.
    if (!length) return false;
    size = length->size;
    return true;
}

bool FieldPlayer::EnterOptional(const FieldKey&, bool& present) {
    const FieldTape::Present* recorded = Next<FieldTape::Present>();
    // With no recorded flag, the target's own state is kept and returned.
    if (!recorded) return present;
    present = recorded->present;
    return present;
}

}  // namespace engine
