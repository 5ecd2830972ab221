/*
 * Builds the enum lists and button labels that the attributes carry. Constructors turn type names,
 * built-in members or prefix-and-count pairs into EnumList objects; names are looked up in the
 * registry at that moment, so an enum registered later stays not found in an attribute already
 * built. The button types share one helper that fills missing labels from the method names.
 */
#include "sdk/Attributes/EditorAttributes.h"

#include <algorithm>

namespace ZorvanSdk {

namespace {
std::string NameOf(const EnumSource& s) {
    return std::holds_alternative<std::string>(s) ? std::get<std::string>(s) : ToString(std::get<BuiltInEnumType>(s));
}
// Pads buttons to the length of methods, then fills each empty label from the method at the same
// index. Methods {A, B} with buttons {Go} give {Go, B}; surplus labels are kept.
std::vector<std::string> WithDefaults(const std::vector<std::string>& methods, std::vector<std::string> buttons) {
    buttons.resize(std::max(buttons.size(), methods.size()));
    for (size_t i = 0; i < methods.size(); ++i)
        if (buttons[i].empty()) buttons[i] = methods[i];
    return buttons;
}
}  // namespace

// A name the registry lacks still gets a list, with Found false; only an empty name is dropped,
// and then the later lists move up one place.
std::vector<EnumList> EnumListsOf(const std::vector<EnumSource>& sources) {
    std::vector<EnumList> out;
    for (const EnumSource& s : sources) {
        const std::string name = NameOf(s);
        if (!name.empty()) out.emplace_back(name);
    }
    return out;
}

SingleEnumAttribute::SingleEnumAttribute(const EnumSource& source, int labelColor)
    : QuabePropertyAttribute{labelColor}, List(NameOf(source)) {}

IndexAsEnumMultipleAttribute::IndexAsEnumMultipleAttribute(std::string property, std::vector<int> compareValues,
                                                           const std::vector<std::string>& typeNames) {
    // These fields belong to the base, so they are assigned in the body; a constructor's
    // initialiser list can't name them.
    PropertyToCheck = std::move(property);
    CompareValues = std::move(compareValues);
    for (const auto& n : typeNames) EnumLists.emplace_back(n);
}

IndexAsEnumMultipleNameAttribute::IndexAsEnumMultipleNameAttribute(std::string property, std::vector<int> compareValues,
                                                                   const std::vector<std::pair<std::string, int>>& prefixes) {
    PropertyToCheck = std::move(property);
    CompareValues = std::move(compareValues);
    // The pair ("Wave", 3) gives Wave0, Wave1 and Wave2 with the values 0 to 2.
    for (const auto& [prefix, take] : prefixes) EnumLists.emplace_back(prefix, take);
}

IndexAsEnumConditionAttribute::IndexAsEnumConditionAttribute(std::string property, std::vector<int> compareValues,
                                                             const std::vector<std::string>& typeNames)
    : PropertyToCheck(std::move(property)), CompareValues(std::move(compareValues)) {
    for (const auto& n : typeNames) EnumLists.emplace_back(n);
}

BaseButtonAttribute::BaseButtonAttribute(std::vector<std::string> methods, std::vector<std::string> buttons)
    : MethodNames(std::move(methods)), ButtonNames(WithDefaults(MethodNames, std::move(buttons))) {}

ButtonInspectorList::ButtonInspectorList(std::vector<std::string> methods, std::vector<std::string> buttons)
    : MethodNames(std::move(methods)), ButtonNames(WithDefaults(MethodNames, std::move(buttons))) {}

MyButtonIntParameterPresetAttribute::MyButtonIntParameterPresetAttribute(std::string method, std::string prefix,
                                                                         std::vector<int> parameter,
                                                                         std::vector<std::string> names)
    : BaseButtonAttribute({std::move(method)}), Prefix(std::move(prefix)), Parameter(std::move(parameter)),
      Names(std::move(names)) {}

MyButtonIntParameterPresetAttribute::MyButtonIntParameterPresetAttribute(std::string method, const EnumList& list)
    : BaseButtonAttribute({std::move(method)}), Parameter(list.Values), Names(list.Names) {}

}  // namespace ZorvanSdk
