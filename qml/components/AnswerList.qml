import QtQuick 2.15
import "./.."

// The answers of a question step, one framed entry each.
ScrollListView {
    id: list
    signal answerClicked(var answerId)
    clip: true
    visible: false

    function clear() { answers.clear() }
    function add(answerId, text) { answers.append({ "answerId": answerId, "answer": text }) }

    model: ListModel { id: answers }
    delegate: ItemFrame {
        objectName: "entry" + index
        height: 120
        onClicked: list.answerClicked(model.answerId)

        Text {
            anchors { fill: parent; margins: 10 }
            text: model.answer
            color: Style.general.superContrastColor
            font.pointSize: 18
            wrapMode: Text.WordWrap
            verticalAlignment: Text.AlignVCenter
        }
    }
}
