import QtQuick
import Kestrovane.Launcher

// A presented form: a changed field and the submission go to the launcher, which
// also says which field holds the focus.
LauncherCommandFormView {
    id: root

    required property LauncherScenePublication scene

    objectName: "commandForm"
    focusedFieldID: scene.formFocus.focusedFieldID
    focusRequest: scene.formFocus.focusRequest
    Component.onCompleted: scene.formFocus.formShown()
    Component.onDestruction: scene.formFocus.formGone()

    document: scene.views.result.formDocument
    values: scene.views.result.formValues
    onSetValue: (fieldID, value) => root.scene.actions.setFormValue(fieldID, value)
    onSubmit: root.scene.actions.submitForm()
    onFieldFocused: fieldID => root.scene.formFocus.fieldFocused(fieldID)
}
