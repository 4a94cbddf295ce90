import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kestrovane.Launcher
import Kestrovane.Toolkit

// A detail document: title, image, markdown body and the first two actions in a
// scrolling column the arrow and page keys move, beside its metadata column.
Item {
    id: detailView

    property commandDetailDocumentValue document
    readonly property detailContentValue content: LauncherCommandDetailValues.content(document)
    readonly property alias contentColumn: contentScroll

    // An action button was pressed.
    signal actionTriggered(string actionID)

    function scrollContentToTop() {
        scrollAnimation.stop();
        contentScroll.holdsTop = true;
        contentScroll.contentY = contentScroll.originY;
    }

    // Until the reader scrolls, the document stays at its title while the title wraps
    // to the view's width and the blocks replace the list's estimates of their heights.
    function keepTop() {
        if (contentScroll.holdsTop && contentScroll.contentY !== contentScroll.originY)
            contentScroll.contentY = contentScroll.originY;
    }

    onContentChanged: {
        if (content.documentID !== contentScroll.shownDocumentID) {
            contentScroll.shownDocumentID = content.documentID;
            contentScroll.holdsTop = true;
        }
    }

    LauncherCommandDetailFocusOwner {
        documentID: detailView.content.documentID
        onFocusRequested: {
            detailView.scrollContentToTop();
            contentScroll.forceActiveFocus();
        }
        onFocusReleased: contentScroll.focus = false
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        // A long document makes only the block views near the viewport, so it shows
        // at once; the title and image lead the blocks and the action buttons follow them.
        ListView {
            id: contentScroll

            // The scroll offset from the top of the title: the list's origin moves as
            // the block views it makes replace its estimate of their heights.
            readonly property real scrollOffset: (scrollAnimation.running ? scrollAnimation.to : contentY) - originY
            property bool holdsTop: true
            property string shownDocumentID

            Layout.fillWidth: true
            Layout.fillHeight: true
            model: LauncherMarkdownBlockListModel {
                blocks: detailView.content.blocks
            }
            spacing: 18
            currentIndex: -1
            keyNavigationEnabled: false
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            activeFocusOnTab: true
            ScrollBar.vertical: ScrollBar {}
            // The keys scroll the document, and past its end the metadata beside it.
            Keys.onPressed: event => {
                if (event.key !== Qt.Key_Up && event.key !== Qt.Key_Down && event.key !== Qt.Key_PageUp
                        && event.key !== Qt.Key_PageDown)
                    return;
                const target = LauncherCommandDetailValues.scrollTargets(
                                 scrollOffset, contentHeight - height, metadataScroll.scrollOffset,
                                 metadataScroll.visible ? metadataScroll.contentHeight - metadataScroll.height : 0,
                                 event.key);
                holdsTop = false;
                scrollAnimation.stop();
                scrollAnimation.to = originY + target.content;
                scrollAnimation.start();
                metadataScrollAnimation.stop();
                metadataScrollAnimation.to = target.metadata;
                metadataScrollAnimation.start();
                event.accepted = true;
            }

            onMovementStarted: holdsTop = false
            onOriginYChanged: detailView.keepTop()
            onContentHeightChanged: detailView.keepTop()
            onContentYChanged: detailView.keepTop()

            NumberAnimation {
                id: scrollAnimation

                objectName: "scrollAnimation"
                target: contentScroll
                property: "contentY"
                duration: 80
                easing.type: Easing.OutQuad
            }

            // Qt 6.4's ListView makes its header and footer in contexts of their own, which a
            // bound component refuses, so the header, rows and footer reach the view unqualified.
            // qmllint disable unqualified
            header: Column {
                x: 22
                width: contentScroll.width - 22 - 28
                topPadding: 18
                bottomPadding: contentScroll.count > 0 ? 18 : 0
                spacing: 18

                TextEdit {
                    width: parent.width
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    text: detailView.content.title
                    textFormat: TextEdit.PlainText
                    color: LauncherPalette.primary
                    font.pixelSize: 25
                    font.weight: Font.DemiBold
                }
                ClipboardDetailImageView {
                    visible: detailView.content.imagePath.length > 0 && hasImage
                    width: parent.width
                    imagePath: detailView.content.imagePath
                    maxHeight: 260
                }
            }

            delegate: Item {
                id: blockRow

                required property markdownBlockValue block

                width: contentScroll.width
                height: blockView.height

                LauncherMarkdownBlockView {
                    id: blockView

                    x: 22
                    width: blockRow.width - 22 - 28
                    block: blockRow.block
                }
            }

            footer: Item {
                width: contentScroll.width
                height: (actionButtons.visible ? 18 + actionButtons.height : 0) + 94

                // The buttons wrap onto another line rather than run past the column's
                // edge; a title longer than the whole line ends in "…".
                Flow {
                    id: actionButtons

                    x: 22
                    y: 18
                    width: contentScroll.width - 22 - 28
                    spacing: 6
                    visible: detailView.content.actions.length > 0

                    Repeater {
                        model: detailView.content.actions

                        LauncherPanelButton {
                            required property detailActionValue modelData

                            width: Math.min(implicitWidth, actionButtons.width)
                            text: modelData.title
                            onClicked: detailView.actionTriggered(modelData.id)
                        }
                    }
                }
            }
            // qmllint enable unqualified
        }
        Rectangle {
            visible: detailView.content.metadataItems.length > 0
            Layout.fillHeight: true
            Layout.topMargin: 24
            Layout.bottomMargin: 24
            implicitWidth: 1
            color: Qt.alpha(LauncherPalette.primary, 0.1)
        }
        Flickable {
            id: metadataScroll
            objectName: "metadataColumn"

            readonly property real scrollOffset: metadataScrollAnimation.running ? metadataScrollAnimation.to
                                                                                  : contentY

            visible: detailView.content.metadataItems.length > 0
            Layout.fillHeight: true
            Layout.preferredWidth: LauncherCommandDetailValues.metadataColumnWidth(detailView.width)
            contentHeight: metadataStack.implicitHeight + 18 + 94
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}

            NumberAnimation {
                id: metadataScrollAnimation

                target: metadataScroll
                property: "contentY"
                duration: 80
                easing.type: Easing.OutQuad
            }

            ColumnLayout {
                id: metadataStack

                x: 14
                y: 18
                width: metadataScroll.width - 28
                spacing: 18

                Repeater {
                    model: detailView.content.metadataItems

                    DetailMetadataItemView {
                        required property detailMetadataItemValue modelData

                        Layout.fillWidth: true
                        item: modelData
                    }
                }
            }
        }
    }
}
