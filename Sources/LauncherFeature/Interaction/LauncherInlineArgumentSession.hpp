#pragma once

#include "KestrovaneCommandKit/LauncherInlineArgument.hpp"
#include "KestrovaneShared/Callables/Signal.hpp"

#include <map>
#include <optional>
#include <string>

namespace kestrovane {

// The values typed into the inline argument fields beside the query, by argument
// id (the command id, a colon and the argument's name). Main thread only.
class LauncherInlineArgumentSession {
public:
    using Values = std::map<std::string, std::string>;

    [[nodiscard]] const Values& values() const { return values_; }
    // Notifies only when the values differ; new values take the mark away.
    void setValues(Values values) {
        if (values != values_) {
            missingArgumentID_.reset();
        }
        setIfChanged(values_, std::move(values), [this] { valuesChanged.emit(); });
    }
    // Always notifies; a value typed into the marked argument takes the mark away.
    void setValue(std::string value, const std::string& argumentID) {
        if (missingArgumentID_ == argumentID) {
            missingArgumentID_.reset();
        }
        setAndNotify(values_[argumentID], std::move(value), [this] { valuesChanged.emit(); });
    }
    void clear() {
        missingArgumentID_.reset();
        setValues({});
    }

    // The required argument a run was refused for, left blank; its field shows it
    // until something is typed into it or the values are reset.
    [[nodiscard]] const std::optional<std::string>& missingArgumentID() const { return missingArgumentID_; }
    // Tells each refused run, so that the field takes the focus every time.
    void markMissing(std::string argumentID) {
        missingArgumentID_ = std::move(argumentID);
        valuesChanged.emit();
        missingMarked.emit(*missingArgumentID_);
    }

    // What was typed, else the argument's default, else nothing.
    [[nodiscard]] std::string value(const LauncherInlineArgument& argument) const {
        if (const auto typed = values_.find(argument.id); typed != values_.end()) {
            return typed->second;
        }
        return argument.defaultValue.value_or("");
    }

    Signal<> valuesChanged;
    Signal<const std::string&> missingMarked;

private:
    Values values_;
    std::optional<std::string> missingArgumentID_;
};

} // namespace kestrovane
