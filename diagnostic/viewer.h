#pragma once

#include "database/log.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

class Check;
class CheckInformation;
class Data;
class Settings;
class Test;

/// Replays one stored check of a test on the viewer page: the pressure points in batches into the
/// chart, the limit lines, a scale that shows the whole curve and the final results; or the stored
/// answer of a question.
class Viewer : public QObject
{
    Q_OBJECT
public:
    /// `settings` (not owned) gives the sensors' accuracy and precision.
    explicit Viewer(Settings* settings, QObject* parent = nullptr);
    ~Viewer() override;

    /// Loads one check of one test and starts showing it; a replay in progress is replaced.
    void showCheckData(Test* test, Check* check);
    /// Sends the replay's own scale again, then a refresh.
    Q_INVOKABLE void setSourceScale();

    /// Points per timer tick, and the tick in ms: the batches follow each other as fast as the
    /// chart takes them, the event loop running between two, so the whole curve shows at once.
    static constexpr int batchSize = 100;
    static constexpr int tickInterval = 0;

signals:
    void errorHappend(QString error);
    /// The check's evaluation did not find the line's equipment; for the error band.
    void equipmentMissing(const QString& text);
    void logged(QString message, Log::Types type);
    void answersVisibleChanged(bool visible);
    void answerAdded(QString answer);
    void diagramVisibleChanged(bool visible);
    void diagramCleared();
    void diagramScaleChanged(float minTime, float maxTime, float minValue, float maxValue);
    void diagramDataAdded(float time, float value);
    void limitsChanged(float lo, float hi);
    void diagramRefreshed();
    void minimumCheckChanged(QString loLimit, QString hiLimit, QString targetValue, QString minValue);
    void maximumCheckChanged(QString loLimit, QString hiLimit, QString targetValue, QString maxValue);
    void tightnessCheckChanged(QString delta, QString expense);
    void valueCheckChanged(QString loLimit, QString hiLimit, QString targetValue, QString minValue,
                           QString maxValue);

private slots:
    void timeout();

private:
    void showAnswer(Test* test, Check* check);
    void clearPoints();
    void defineScaleAndLimits();
    void defineCheckValues();

    Settings* m_settings;
    QTimer m_timer;
    QList<Data*> m_points;
    std::unique_ptr<CheckInformation> m_information;
    float m_minTime = 0;
    float m_maxTime = 0;
    float m_minValue = 0;
    float m_maxValue = 0;
};
