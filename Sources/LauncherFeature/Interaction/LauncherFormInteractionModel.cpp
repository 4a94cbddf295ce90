/*
 * Carries form edits to the extension in a loop and applies what comes back. setValue stores an
 * edit and starts sync unless one runs; sync hands the form to updateForm_, and handleAnswer
 * applies the answer and calls sync again, until nothing is pending and finishSync ends the loop.
 * task_ tells that a loop runs, pending_ that an edit is still unsent, and generation_ which loop
 * an answer belongs to.
 */
#include "LauncherFeature/Interaction/LauncherFormInteractionModel.hpp"

#include "LauncherFeature/Navigation/LauncherDestinationSession.hpp"

#include <algorithm>

namespace kestrovane {

LauncherFormInteractionModel::LauncherFormInteractionModel(LauncherDestinationSession& destinations,
                                                           LauncherExtensionInputClient input, UpdateForm updateForm,
                                                           ReportError reportError, PresentOutcome presentOutcome)
    : destinations_(destinations), input_(std::move(input)), updateForm_(std::move(updateForm)),
      reportError_(std::move(reportError)), presentOutcome_(std::move(presentOutcome)) {}

void LauncherFormInteractionModel::setValue(std::string value, const std::string& fieldID) {
    // Counts bytes, not characters: 65,536 bytes pass and 65,537 are refused, so text of two-byte
    // UTF-8 characters fills a field at 32,768 of them.
    if (value.size() > maximumValueBytes) {
        // Dropping the edit silently would leave the user believing it was kept.
        reportError_("That value is too long for this form: a field holds at most 65,536 bytes.");
        return;
    }
    const auto form = destinations_.formDocument();
    // An edit for a field the open form does not have is dropped, so the stored values gain no
    // unknown ids.
    if (!form || std::none_of(form->fields.begin(), form->fields.end(),
                              [&](const CommandFormField& field) { return field.id == fieldID; })) {
        return;
    }
    auto values = destinations_.formValues();
    values[fieldID] = std::move(value);
    destinations_.setFormValues(std::move(values));
    pending_ = true;
    if (task_.isActive()) {
        return; // the running sync sends this edit next
    }
    CancellationToken token;
    task_.reset(token);
    sync(generation_, token);
}

void LauncherFormInteractionModel::cancelSync() {
    // Outdates the answer in flight: if a loop started under 4, the next edit starts one under 5,
    // and the late answer for 4 is ignored.
    ++generation_;
    task_.cancel();
    pending_ = false;
    afterSync_ = nullptr;
}

void LauncherFormInteractionModel::sync(std::int64_t generation, CancellationToken token) {
    if (!pending_ || generation != generation_ || token.isCancelled()) {
        finishSync(generation);
        return;
    }
    const auto& path = destinations_.state().path;
    const auto* top = path.empty() ? nullptr : path.back().as<FormDestination>();
    if (!top) {
        finishSync(generation);
        return;
    }
    // Cleared before the call, so an edit made during it sets the flag again. Typing "a", then
    // "ab" and "abc" while "a" is in flight, makes two calls, the second with "abc".
    pending_ = false;
    // A copy, because the path may change before the answer, which is judged against the form that
    // was sent.
    const auto sent = top->document;
    updateForm_(
        sent, destinations_.formValues(), token,
        weakFactory_.bind([generation, token, sent](LauncherFormInteractionModel& self,
                                                    AsyncResult<std::optional<LauncherExecutionOutcome>> answer) {
            self.handleAnswer(generation, token, sent, std::move(answer));
        }));
}

void LauncherFormInteractionModel::handleAnswer(std::int64_t generation, CancellationToken token,
                                                const CommandFormDocument& sent,
                                                AsyncResult<std::optional<LauncherExecutionOutcome>> answer) {
    if (generation != generation_ || token.isCancelled()) {
        return; // abandoned: the form was closed or replaced meanwhile
    }
    // A failure drops the waiting step but not the loop: an edit made meanwhile is still sent
    // below.
    if (answer.failed()) {
        reportError_(answer.failure().message());
        afterSync_ = nullptr;
    } else if (const auto& outcome = answer.value(); outcome && sent.changeAction) {
        const auto* presentation = outcome->presentation ? &*outcome->presentation : nullptr;
        const auto* form = presentation ? presentation->as<LauncherExecutionPresentation::Form>() : nullptr;
        if (form && form->document.id == sent.id) {
            // showNewerForm replaces the values too, so with an edit waiting it would overwrite
            // what was just typed; the next answer brings the form instead.
            if (!pending_) {
                showNewerForm(form->document);
            }
        } else if (presentation || outcome->failure) {
            // Cancelled before presenting, so neither a waiting edit nor the stored step acts on a
            // form the outcome may replace.
            cancelSync();
            presentOutcome_(*outcome, *sent.changeAction);
            return;
        }
    }
    sync(generation, token);
}

void LauncherFormInteractionModel::takeSnapshot(const CommandFormDocument& document) {
    if (!pending_ && !task_.isActive()) {
        showNewerForm(document);
    }
}

void LauncherFormInteractionModel::showNewerForm(const CommandFormDocument& document) {
    const auto current = destinations_.formDocument();
    if (current && current->id == document.id) {
        destinations_.replaceFormDocument(document, input_.defaultFormValues(document));
    }
}

void LauncherFormInteractionModel::finishSync(std::int64_t generation) {
    if (generation != generation_) {
        return;
    }
    // Emptied before the step runs, so the step sees isSyncing() as false; the exchange below lets
    // it store a further step without losing it.
    task_ = ScopedCancellation();
    if (auto step = std::exchange(afterSync_, nullptr)) {
        step();
    }
}

} // namespace kestrovane
