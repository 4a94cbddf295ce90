#pragma once

#include "KestrovaneCommandKit/LauncherInlineArgument.hpp"
#include "KestrovaneShared/Callables/Signal.hpp"

#include <map>
#include <string>

namespace kestrovane {

// The values typed into the inline argument fields beside the query, by argument
// id (the command id, a colon and the argument's name). Main thread only.
class LauncherInlineArgumentSession {
public:
    using Values = std::map<std::string, std::string>;

    [[nodiscard]] const Values& values() const { return values_; }
    // Notifies only when the values differ.
    void setValues(Values values) {
        setIfChanged(values_, std::move(values), [this] { valuesChanged.emit(); });
    }
    // Always notifies.
    void setValue(std::string value, const std::string& argumentID) {
        setAndNotify(values_[argumentID], std::move(value), [this] { valuesChanged.emit(); });
    }
    void clear() { setValues({}); }

    // What was typed, else the argument's default, else nothing.
    [[nodiscard]] std::string value(const LauncherInlineArgument& argument) const {
        if (const auto typed = values_.find(argument.id); typed != values_.end()) {
            return typed->second;
        }
        return argument.defaultValue.value_or("");
    }

    Signal<> valuesChanged;

private:
    Values values_;
};

} // namespace kestrovane
