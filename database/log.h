#pragma once
#include <QObject>
#include <QString>
class Log : public QObject
{
    Q_OBJECT
public:
    enum Types { INFORMATION = 0, WARNING = 1, ERROR = 2 };
    Q_ENUM(Types)
};
