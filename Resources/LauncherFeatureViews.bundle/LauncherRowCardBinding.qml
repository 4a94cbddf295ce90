import QtQuick

// Gives an answer card of the result list its row's answer while the row shows that kind
// of card. A reused row's next content (a header, another kind of row) reaches the card
// just before the card is swapped for that content's view: the card keeps its answer.
Binding {
    required property LauncherCommandRowView host
    // The row view this card draws ("weatherCard", …).
    required property string view

    property: "card"
    when: host.row.view === view
    value: host.row.card
    restoreMode: Binding.RestoreNone
}
