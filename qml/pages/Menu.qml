import QtQuick 2.15
import "./.."
import "../components"

// The service menu. The controller tells which entries the user may see; power-off, hide and
// close act even while the controller is busy.
Item {
    id: page
    /// Visibility of the nine entries, all shown until the controller configures the menu.
    property var shown: [true, true, true, true, true, true, true, true, true]
    property var texts: []

    function changeLanguage() {
        texts = [qsTr("Test list"), qsTr("Up load data to base station"), qsTr("Refresh configuration"),
                 qsTr("Settings"), qsTr("Device information"), qsTr("Logs"), qsTr("Power off the laptop"),
                 qsTr("Hide software"), qsTr("Close software")]
    }

    function activate(index) {
        if (index < 6 && app.isLock())
            return
        switch (index) {
        case 0: app.showAllTests(); break
        case 1: app.showUpload(); break
        case 2: app.showDownload(); break
        case 3: app.showSettings(); break
        case 4: app.showDeviceInfo(); break
        case 5: app.showLogs(); break
        case 6: app.poweroffLaptop(); break
        case 7: app.hideWindow(); break
        case 8: Qt.quit(); break
        }
    }

    Connections {
        target: app
        function onMenuConfigurated(showWifi, showAllTests, showUpload, showDownload, showSettings, showDeviceInfo,
                                    showLogs, showPowerOff, showCloseSoftware, showHideSoftware) {
            page.shown = [showAllTests, showUpload, showDownload, showSettings, showDeviceInfo, showLogs,
                          showPowerOff, showHideSoftware, showCloseSoftware]
        }
        function onLanguageChanged() { page.changeLanguage() }
    }

    ScrollListView {
        id: list
        anchors.fill: parent
        clip: true
        model: ["list.png", "upload.png", "download.png", "gear.png", "info.png", "bell.png", "power.png",
                "hide.png", "close.png"]
        delegate: ItemFrame {
            objectName: "entry" + index
            visible: page.shown[index]
            height: visible ? Style.menu.itemHeight : 0
            onClicked: page.activate(index)

            Image {
                id: picture
                x: Style.menu.imageLeftMargin
                anchors.verticalCenter: parent.verticalCenter
                height: Style.menu.imageHeight
                width: height
                fillMode: Image.PreserveAspectFit
                source: "qrc:/images/" + modelData
            }
            Text {
                anchors { left: parent.left; leftMargin: 100; right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
                text: page.texts.length > index ? page.texts[index] : ""
                color: Style.general.superContrastColor
                font.pointSize: Style.itemParamerter.bigFontSize
                minimumPointSize: Style.itemParamerter.bigFontSizeMin
                fontSizeMode: Text.HorizontalFit
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }

    Component.onCompleted: changeLanguage()
}
