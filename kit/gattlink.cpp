/*
 * Formats the UUID on the first call and reuses that text.
 */
#include "gattlink.h"

#include <QBluetoothUuid>

QString GattService::clientConfiguration()
{
    static const QString uuid = QBluetoothUuid(QBluetoothUuid::ClientCharacteristicConfiguration).toString();
    return uuid;
}
