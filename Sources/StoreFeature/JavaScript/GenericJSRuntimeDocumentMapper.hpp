#pragma once

#include "KestrovaneCommandKit/CommandDetailDocument.hpp"
#include "KestrovaneCommandKit/CommandFormDocument.hpp"
#include "StoreFeature/JavaScript/GenericJSRuntimeRequestFactory.hpp"
#include "StoreFeature/JavaScript/GenericJSSnapshot.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovane {

// Builds the launcher's detail and form documents from a JavaScript command's
// detail and form. A form document carries the two requests that send the form
// back to the host: its submission and every change of its values.
struct GenericJSRuntimeDocumentMapper {
    // Prefix of every document id built here.
    std::string runtimeID{};

    // `title` stands in for a missing detail title and, without an `id`, names the
    // document. The detail's own actions are not read: `actions` are the document's.
    [[nodiscard]] CommandDetailDocument detailDocument(const GenericJSDetail& detail, const std::string& title,
                                                       const std::optional<std::string>& id,
                                                       std::vector<LauncherAction> actions) const;

    // `title` stands in for a missing form title; the form's requests go to the
    // runtime of `requestFactory`. `actions` are the form's own, as launcher actions.
    [[nodiscard]] CommandFormDocument formDocument(const GenericJSForm& form, std::string_view importID,
                                                   std::string_view commandID, const std::string& title,
                                                   const GenericJSRuntimeRequestFactory& requestFactory,
                                                   std::vector<LauncherAction> actions = {}) const;

    bool operator==(const GenericJSRuntimeDocumentMapper&) const = default;
};

} // namespace kestrovane
