import QtQuick

// Gives an answer card of the result list its row's answer while the row shows that kind
// of card. A reused row's next content (a header, another kind of row) reaches the card
// just before the card is swapped for that content's view: the card keeps its answer.
Binding {
    required property LauncherCommandRowView host
    // The kind of answer card this card is ("weather", …).
    required property string kind

    property: "card"
    when: (host.row.answerCard ?? "") === kind
    value: host.row.card
    restoreMode: Binding.RestoreNone
}
