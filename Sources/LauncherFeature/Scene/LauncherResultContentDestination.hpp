#pragma once

#include "KestrovaneCommandKit/CommandAuthDocument.hpp"
#include "KestrovaneCommandKit/CommandDetailDocument.hpp"
#include "KestrovaneCommandKit/CommandFormDocument.hpp"
#include "KestrovaneCommandKit/LauncherCommand.hpp"
#include "KestrovaneShared/Text/Hashing.hpp"

#include <string>
#include <variant>

namespace kestrovane {

// What the result surface shows. A change of case or payload replaces the content
// view; for the list the transition id is its identity, so entering or leaving a
// scope replaces the list.
struct LauncherResultContentDestination {
    struct Auth {
        CommandAuthDocument document;
        bool operator==(const Auth&) const = default;
    };
    struct Form {
        CommandFormDocument document;
        bool operator==(const Form&) const = default;
    };
    struct Detail {
        CommandDetailDocument document;
        bool operator==(const Detail&) const = default;
    };
    struct Tracking {
        LauncherCommand command;
        bool operator==(const Tracking&) const = default;
    };
    struct List {
        std::string transitionID; // "root", or "scope:" and the scope's title
        bool operator==(const List&) const = default;
    };

    // The cases in declaration order; the index takes part in the hash.
    using Value = std::variant<Auth, Form, Detail, Tracking, List>;

    Value value;

    template <typename Case> [[nodiscard]] const Case* as() const { return std::get_if<Case>(&value); }

    bool operator==(const LauncherResultContentDestination&) const = default;
};

} // namespace kestrovane

KESTROVANE_DECLARE_HASH(kestrovane::LauncherResultContentDestination)
