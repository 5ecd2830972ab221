/*
 * Declares plain data records that tell a drawer how to label a property, show an int as an enum
 * member or offer buttons. Enum attributes hold EnumList objects, condition attributes pair
 * compare values with such lists, and button attributes pair method names with labels. The lists
 * are filled during construction and hold copies of the registered members. Several types add
 * nothing to their base but a name, so the type itself carries their meaning.
 */
#pragma once
// What each editor attribute of the kit carries. Only the editor's drawers read
// them; the running game never does. Label colours are ints, -1 meaning none; a
// BuiltInEnumType argument becomes its member name and is looked up like a type name.
#include <string>
#include <variant>
#include <vector>

#include "sdk/Attributes/EnumList.h"

namespace ZorvanSdk {

// A type name or a built-in member, as the enum attributes take them.
using EnumSource = std::variant<std::string, BuiltInEnumType>;
// The lists of the given sources; empty entries are skipped.
std::vector<EnumList> EnumListsOf(const std::vector<EnumSource>& sources);

// Stays an aggregate, which is what lets derived constructors initialise it as
// QuabePropertyAttribute{labelColor}.
struct QuabePropertyAttribute {
    int LabelColor = -1;
};

struct IndexParam : QuabePropertyAttribute {
    std::string IndexPropertyName;
};

// Holds one list per non-empty source, in source order.
struct IndexAsEnumAttribute : QuabePropertyAttribute {
    std::vector<EnumList> EnumLists;
    bool Disable = false;
    IndexAsEnumAttribute(const std::vector<EnumSource>& sources, bool disable = false, int labelColor = -1)
        : QuabePropertyAttribute{labelColor}, EnumLists(EnumListsOf(sources)), Disable(disable) {}
};
struct IndexAsEnumZorvanSdkAttribute : IndexAsEnumAttribute {
    using IndexAsEnumAttribute::IndexAsEnumAttribute;
};

// One list: IndexAsEnumFlag, IntRxAsEnum, IntRxAsEnumFlag.
struct SingleEnumAttribute : QuabePropertyAttribute {
    // Found is false when the name is not registered; the attribute is still built, and
    // List.GetName then returns "ErrNotFound_" plus that name.
    EnumList List;
    // RemoteConfigKey given as text or as the built-in member leads to the same list.
    explicit SingleEnumAttribute(const EnumSource& source, int labelColor = -1);
};
struct IndexAsEnumFlagAttribute : SingleEnumAttribute {
    using SingleEnumAttribute::SingleEnumAttribute;
};
struct IntRxAsEnumAttribute : SingleEnumAttribute {
    using SingleEnumAttribute::SingleEnumAttribute;
};
struct IntRxAsEnumFlagAttribute : SingleEnumAttribute {
    using SingleEnumAttribute::SingleEnumAttribute;
};

// Entry i of CompareValues belongs with entry i of EnumLists. The derived constructors store both
// as given, so the caller must pass equal lengths.
struct IndexAsEnumConditionBaseAttribute : QuabePropertyAttribute {
    std::string PropertyToCheck;
    std::vector<int> CompareValues;
    std::vector<EnumList> EnumLists;  // one per compare value
};
// Unlike EnumListsOf, this keeps a list even for an empty name, so the indexes still line up with
// compareValues.
struct IndexAsEnumMultipleAttribute : IndexAsEnumConditionBaseAttribute {
    IndexAsEnumMultipleAttribute(std::string property, std::vector<int> compareValues, const std::vector<std::string>& typeNames);
};
// With compareValues {1, 2} and prefixes {("Level", 2), ("Wave", 3)}, the value 1 goes with Level0
// and Level1, the value 2 with Wave0 to Wave2.
struct IndexAsEnumMultipleNameAttribute : IndexAsEnumConditionBaseAttribute {
    // Prefix-and-count pairs, one per compare value.
    IndexAsEnumMultipleNameAttribute(std::string property, std::vector<int> compareValues,
                                     const std::vector<std::pair<std::string, int>>& prefixes);
};
// Repeats the fields of IndexAsEnumConditionBaseAttribute without deriving from it, so it has no
// label colour and does not convert to that base.
struct IndexAsEnumConditionAttribute {
    std::string PropertyToCheck;
    std::vector<int> CompareValues;
    std::vector<EnumList> EnumLists;
    IndexAsEnumConditionAttribute(std::string property, std::vector<int> compareValues, const std::vector<std::string>& typeNames);
};
struct IndexAsEnumFlagConditionAttribute : IndexAsEnumConditionAttribute {
    using IndexAsEnumConditionAttribute::IndexAsEnumConditionAttribute;
};
struct IndexAsEnumFromPropertyAttribute {
    std::string PropertyToCheck;
};
struct IndexByBuiltInEnumAttribute : QuabePropertyAttribute {
    std::string PropertyToCheck;
    EnumFindBy FindBy = EnumFindBy::BuiltInEnumType;
};
struct EditEnumPointAttribute {
    int ValueIndex = 0;
    std::string PointPropertyName;
};
struct IntStringAsEnumKeyAttribute : QuabePropertyAttribute {};
struct DisplayStringAsLabelAttribute : QuabePropertyAttribute {};
struct DisplayAsDisableAttribute : QuabePropertyAttribute {};
struct ArrayElementTitleZorvanSdkAttribute {
    std::string VarName;
};
struct ArrayElementTitleByNameAttribute {
    std::string VarName;
};
struct ArrayElementIndexTitleAttribute {
    std::string KeyVarName;    // a name, or a path joined with "."
    std::string IndexVarName;
    // Starts with no values and Found false until the code that makes the attribute assigns a
    // list.
    EnumList List;
};
struct ArrayElementIndexTitleAttribute2 {
    EnumList List;
};
struct InLineAttribute {
    std::vector<std::string> RelativePropertyNames;  // one to three
    float FirstElementWidth = 0;
};
// White by default; these float channels are separate from the int LabelColor of the property
// base.
struct LabelColorAttribute {
    float R = 1, G = 1, B = 1;
    bool AddName = false;
};
struct LabelHeaderAttribute {
    std::string text;
    float R = 1, G = 1, B = 1;
};
struct SplitHeaderAttribute {};
struct ExposedScriptableObjectAttribute {};
struct ConditionLabelAttribute {
    std::string PropertyToCheck;
    std::vector<int> Conditions;
    std::vector<std::string> Labels;
};

// Buttons that call methods of the inspected object; a name not given is the method's.
struct BaseButtonAttribute {
    // Must stay declared before ButtonNames: members are built in declaration order, and the
    // constructor reads MethodNames to make the labels.
    std::vector<std::string> MethodNames;
    // Entry i labels MethodNames[i]. After construction there are at least as many labels as
    // methods.
    std::vector<std::string> ButtonNames;
    explicit BaseButtonAttribute(std::vector<std::string> methods, std::vector<std::string> buttons = {});
};
// One method Save and no labels gives one button labelled Save.
struct MyButtonAttribute : BaseButtonAttribute {
    using BaseButtonAttribute::BaseButtonAttribute;
};
struct MyButtonStringAttribute : BaseButtonAttribute {
    using BaseButtonAttribute::BaseButtonAttribute;
};
struct MyButtonIntAttribute : BaseButtonAttribute {
    using BaseButtonAttribute::BaseButtonAttribute;
    // The inherited constructor leaves this empty with Found false; assign it afterwards.
    EnumList List;  // optional
};
struct MyButtonObjectAttribute : BaseButtonAttribute {
    using BaseButtonAttribute::BaseButtonAttribute;
};
struct MyButtonVector3Attribute : BaseButtonAttribute {
    using BaseButtonAttribute::BaseButtonAttribute;
};
struct MyButtonToggleAttribute : BaseButtonAttribute {
    using BaseButtonAttribute::BaseButtonAttribute;
};
struct MyButtonFloatAttribute : BaseButtonAttribute {
    using BaseButtonAttribute::BaseButtonAttribute;
};
struct MyButtonFloatSliderAttribute : BaseButtonAttribute {
    using BaseButtonAttribute::BaseButtonAttribute;
};
struct MyButtonVector2IntAttribute : BaseButtonAttribute {
    using BaseButtonAttribute::BaseButtonAttribute;
};
struct MyButtonIntParameterPresetAttribute : BaseButtonAttribute {
    std::string Prefix;
    // Runs parallel to Names when built from an EnumList. The other constructor stores both
    // vectors as given, so the caller keeps their lengths equal.
    std::vector<int> Parameter;
    std::vector<std::string> Names;
    MyButtonIntParameterPresetAttribute(std::string method, std::string prefix, std::vector<int> parameter,
                                        std::vector<std::string> names);
    // Parameters and names of an enum, with an empty prefix.
    MyButtonIntParameterPresetAttribute(std::string method, const EnumList& list);
};
struct MyButtonIntPageSelectAttribute : BaseButtonAttribute {
    std::string NameOfListOrCountProperty;
    // No labels can be passed here, so the buttons carry their methods' names.
    MyButtonIntPageSelectAttribute(std::vector<std::string> methods, std::string countProperty)
        : BaseButtonAttribute(std::move(methods)), NameOfListOrCountProperty(std::move(countProperty)) {}
};
struct MyButtonRangeAttribute : BaseButtonAttribute {
    // The inherited constructor sets only methods and labels; the range and the fields after it
    // keep their defaults until assigned.
    int From = 0, To = 0;
    std::string Prefix;
    std::vector<std::string> Names;
    std::string Label;
    std::vector<std::string> Colors;
    using BaseButtonAttribute::BaseButtonAttribute;
};
// Names no method, and so does not derive from BaseButtonAttribute.
struct MyButtonToggleSelfAttribute {
    std::string WhenOn, WhenOff;
};
struct MyButtonToggleEnumSelfAttribute {
    std::string Prefix;
    std::vector<int> Parameter;
    std::vector<std::string> Names;
    // Prefix stays empty, as only the value and name pairs come from the list.
    explicit MyButtonToggleEnumSelfAttribute(const EnumList& list) : Parameter(list.Values), Names(list.Names) {}
};
// Follows the label rule of BaseButtonAttribute through the same helper, but is not convertible to
// it. The order of the two fields matters here as well.
struct ButtonInspectorList {
    std::vector<std::string> MethodNames;
    std::vector<std::string> ButtonNames;
    explicit ButtonInspectorList(std::vector<std::string> methods, std::vector<std::string> buttons = {});
};

}  // namespace ZorvanSdk
