#pragma once

#include "StoreFeature/Analysis/RaycastCommandInputUse.hpp"
#include "StoreFeature/Analysis/RaycastGenericTranslation.hpp"
#include "StoreFeature/StoreExtensionCommand.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace kestrovane {

class RaycastSourceSearch;

// Whether showing a command's static translation does all that its source does.
// It does not when the source keeps state or runs effects (any hook), pushes a
// view, uses local storage, reads what it is given when it runs (its arguments,
// launch context, fallback text or preference values), computes what it shows
// (rows or fields made by an expression such as a `.map` callback, values built
// from variables rather than literals, one of several lists or details chosen
// when it runs), submits a form to anything but a copy of the field the
// translation copies, or has rows, fields or actions the translation leaves out.
// A translation holds literals only, so it cannot show any of these. Asked only
// where the compiled JavaScript could run the command instead.
class RaycastTranslationFidelity {
public:
    RaycastTranslationFidelity();
    explicit RaycastTranslationFidelity(std::shared_ptr<const RaycastSourceSearch> search);

    // `entrySource` is the text the translation was read from; `analysis` covers
    // the local modules it imports as well.
    [[nodiscard]] bool keepsEverything(std::string_view entrySource, const StoreExtensionCommandAnalysis& analysis,
                                       const RaycastGenericTranslation& translation) const;

private:
    [[nodiscard]] bool runsDynamicCode(std::string_view source, const StoreExtensionCommandAnalysis& analysis) const;
    [[nodiscard]] std::size_t count(const std::string& pattern, std::string_view source) const;
    [[nodiscard]] bool keepsItems(std::string_view source, std::size_t translatedItems) const;
    [[nodiscard]] bool keepsDetail(std::string_view source) const;
    // Whether every element `tagPattern` finds is written as a child in the
    // element tree, not made by an expression.
    [[nodiscard]] bool standInTree(const std::string& tagPattern, std::string_view source) const;
    // Whether every attribute of every element `tagPattern` finds is a literal;
    // its React key, which nobody sees, may be anything.
    [[nodiscard]] bool showLiterals(const std::string& tagPattern, std::string_view source) const;
    [[nodiscard]] bool keepsForm(std::string_view source, const StaticRaycastForm& form) const;
    // Whether every submit action of the form only copies `fieldID`.
    [[nodiscard]] bool submitsCopyOf(std::string_view source, const std::string& fieldID) const;
    [[nodiscard]] bool onlyCopies(std::string_view handlerBody, const std::string& fieldID) const;

    std::shared_ptr<const RaycastSourceSearch> search_;
    RaycastCommandInputUse inputs_;
};

} // namespace kestrovane
