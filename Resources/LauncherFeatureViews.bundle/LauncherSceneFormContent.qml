import QtQuick
import Kestrovane.Launcher

// A presented form: a changed field and the submission go to the launcher.
LauncherCommandFormView {
    id: root

    required property LauncherScenePublication scene

    document: scene.views.result?.formDocument ?? ({}) // qmllint disable
    values: scene.views.result?.formValues ?? ({}) // qmllint disable
    onSetValue: (fieldID, value) => root.scene.actions.setFormValue(fieldID, value)
    onSubmit: root.scene.actions.submitForm()
}
