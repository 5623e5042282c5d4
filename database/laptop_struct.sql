CREATE TABLE logs (
    user INT UNSIGNED NULL DEFAULT 0,
    type TINYINT UNSIGNED NOT NULL,
    text VARCHAR(256) NOT NULL,
    date DATETIME NOT NULL DEFAULT NOW(),
    INDEX (user, type, date)
) CHARACTER SET utf8 COLLATE utf8_general_ci;
#
CREATE TABLE settings (
    name VARCHAR(32) NOT NULL,
    value VARCHAR(128) NOT NULL,
    INDEX (name)
) CHARACTER SET utf8 COLLATE utf8_general_ci;
#
INSERT INTO settings (name, value) VALUES
    ('DATABASE_VERSION', '1.6'),
    ('LANGUAGE', 'ru'),
    ('SERIAL', '00000000'),
    ('DEVICE_MAC', 'XX:XX:XX:XX:XX:XX'),
    ('SENSOR0_PRECISION', '1'),
    ('SENSOR1_PRECISION', '1'),
    ('SENSOR2_PRECISION', '3'),
    ('SENSOR0_ACCURACY', '3'),
    ('SENSOR1_ACCURACY', '3'),
    ('SENSOR2_ACCURACY', '0.03'),
    ('INPUT_VOLUME', '0.2'),
    ('OUTPUT_VOLUME', '0.2'),
    ('OUTPUT_SENSORS_LIMIT', '8.1'),
    ('BASESTATION_IP', '192.168.10.2'),
    ('CONFIGURATION_VERSION', '0.0'),
    ('CONFIGURATION_DATE', '01.01.2000 12:00'),
    ('ORGANIZATION_NAME', 'Organization name'),
    ('ASSISTANT_NUMBER', '0'),
    ('LAST_MODIFIED_BY', '');
#
CREATE TABLE users (
    id INT UNSIGNED NOT NULL AUTO_INCREMENT,
    type TINYINT UNSIGNED NOT NULL,
    unused TINYINT UNSIGNED NOT NULL DEFAULT 0,
    login VARCHAR(64) NOT NULL,
    pass VARCHAR(64) NOT NULL,
    name VARCHAR(64) NOT NULL,
    description VARCHAR(256) NOT NULL,
    PRIMARY KEY (id)
) CHARACTER SET utf8 COLLATE utf8_general_ci;
#
INSERT INTO users (id, type, login, pass, name, description) VALUES
    (1, 3, 'supervisor', '!seed_user1_digest', '', 'Руководитель отдела диагностирования и аналитики.'),
    (2, 2, 'constructor', '!seed_user2_digest', '', 'Создатель алгоритмов диагностирования.'),
    (3, 1, 'tester', '!seed_user3_digest', '', 'Диагност газораспределительных пунктов.'),
    (4, 252, 'restorer', '!seed_user4_digest', '', 'Фиксированный пользователь обслуживающий комплекс TALVO-mera.');
#
CREATE TABLE categories (
    id INT UNSIGNED NOT NULL AUTO_INCREMENT,
    owner INT UNSIGNED NOT NULL,
    name VARCHAR(256) NOT NULL,
    PRIMARY KEY (id),
    INDEX (owner)
) CHARACTER SET utf8 COLLATE utf8_general_ci;
#
CREATE TABLE objects (
    id INT UNSIGNED NOT NULL AUTO_INCREMENT,
    category INT UNSIGNED NOT NULL,
    name VARCHAR(128) NOT NULL,
    label BIGINT UNSIGNED,
    latitude FLOAT NOT NULL,
    longitude FLOAT NOT NULL,
    address VARCHAR(256) NOT NULL,
    description VARCHAR(256) NOT NULL,
    repeat_type INT DEFAULT 0,
    repeat_value INT UNSIGNED DEFAULT 0,
    identify BIGINT UNSIGNED DEFAULT 0,
    PRIMARY KEY (id),
    INDEX (category)
) CHARACTER SET utf8 COLLATE utf8_general_ci;
#
CREATE TABLE objectlines (
    id INT UNSIGNED NOT NULL AUTO_INCREMENT,
    object INT UNSIGNED NOT NULL,
    template INT UNSIGNED NOT NULL,
    name VARCHAR(128) NOT NULL,
    input_pressure FLOAT NOT NULL,
    input_deviation FLOAT NOT NULL,
    output_pressure FLOAT NOT NULL,
    output_deviation FLOAT NOT NULL,
    PRIMARY KEY (id),
    INDEX (object)
) CHARACTER SET utf8 COLLATE utf8_general_ci;
#
CREATE TABLE keywords (
    id INT UNSIGNED NOT NULL AUTO_INCREMENT,
    line INT UNSIGNED NOT NULL,
    keyline VARCHAR(64) NOT NULL,
    word VARCHAR(64) NOT NULL,
    PRIMARY KEY (id),
    INDEX (line)
) CHARACTER SET utf8 COLLATE utf8_general_ci;
#
CREATE TABLE lineregulators (
    id INT UNSIGNED NOT NULL AUTO_INCREMENT,
    line INT UNSIGNED NOT NULL,
    device INT UNSIGNED NOT NULL,
    regulator INT UNSIGNED NOT NULL,
    out_pressure FLOAT NOT NULL,
    valve_volume FLOAT NOT NULL,
    PRIMARY KEY (id),
    INDEX (line, device)
) CHARACTER SET utf8 COLLATE utf8_general_ci;
#
CREATE TABLE linelockers (
    id INT UNSIGNED NOT NULL AUTO_INCREMENT,
    line INT UNSIGNED NOT NULL,
    device INT UNSIGNED NOT NULL,
    locker INT UNSIGNED NOT NULL,
    lo_pressure FLOAT NOT NULL,
    hi_pressure FLOAT NOT NULL,
    valve_volume FLOAT NOT NULL,
    membrane_volume FLOAT NOT NULL,
    PRIMARY KEY (id),
    INDEX (line, device)
) CHARACTER SET utf8 COLLATE utf8_general_ci;
#
CREATE TABLE linedumpers (
    id INT UNSIGNED NOT NULL AUTO_INCREMENT,
    line INT UNSIGNED NOT NULL,
    device INT UNSIGNED NOT NULL,
    dumper INT UNSIGNED NOT NULL,
    open_pressure FLOAT NOT NULL,
    close_pressure FLOAT NOT NULL,
    valve_volume FLOAT NOT NULL,
    PRIMARY KEY (id),
    INDEX (line, device)
) CHARACTER SET utf8 COLLATE utf8_general_ci;
#
CREATE TABLE linevalves (
    id INT UNSIGNED NOT NULL AUTO_INCREMENT,
    line INT UNSIGNED NOT NULL,
    device INT UNSIGNED NOT NULL,
    volume FLOAT NOT NULL,
    PRIMARY KEY (id),
    INDEX (line, device)
) CHARACTER SET utf8 COLLATE utf8_general_ci;
#
CREATE TABLE regulators (
    id INT UNSIGNED NOT NULL AUTO_INCREMENT,
    name VARCHAR(64) NOT NULL,
    normal_deviation FLOAT NOT NULL,
    dead_deviation FLOAT NOT NULL,
    PRIMARY KEY (id)
) CHARACTER SET utf8 COLLATE utf8_general_ci;
#
CREATE TABLE lockers (
    id INT UNSIGNED NOT NULL AUTO_INCREMENT,
    name VARCHAR(64) NOT NULL,
    lo_deviation FLOAT NOT NULL,
    hi_deviation FLOAT NOT NULL,
    PRIMARY KEY (id)
) CHARACTER SET utf8 COLLATE utf8_general_ci;
#
CREATE TABLE dumpers (
    id INT UNSIGNED NOT NULL AUTO_INCREMENT,
    name VARCHAR(64) NOT NULL,
    open_deviation FLOAT NOT NULL,
    close_deviation FLOAT NOT NULL,
    PRIMARY KEY (id)
) CHARACTER SET utf8 COLLATE utf8_general_ci;
#
CREATE TABLE templates (
    id INT UNSIGNED NOT NULL AUTO_INCREMENT,
    name VARCHAR(128) NOT NULL,
    description VARCHAR(256) NOT NULL,
    edit_date DATETIME NOT NULL DEFAULT NOW(),
    PRIMARY KEY (id)
) CHARACTER SET utf8 COLLATE utf8_general_ci;
#
CREATE TABLE devices (
    id INT UNSIGNED NOT NULL AUTO_INCREMENT,
    template INT UNSIGNED NOT NULL,
    type TINYINT UNSIGNED NOT NULL,
    name VARCHAR(128) NOT NULL,
    PRIMARY KEY (id)
) CHARACTER SET utf8 COLLATE utf8_general_ci;
#
CREATE TABLE checks (
    id INT UNSIGNED NOT NULL AUTO_INCREMENT,
    template INT UNSIGNED NOT NULL,
    name VARCHAR(256) NOT NULL,
    device INT UNSIGNED NOT NULL,
    parameter TINYINT UNSIGNED NOT NULL,
    diagram_visible TINYINT UNSIGNED NOT NULL,
    protocol_visible TINYINT UNSIGNED NOT NULL,
    PRIMARY KEY (id)
) CHARACTER SET utf8 COLLATE utf8_general_ci;
#
CREATE TABLE answers (
    id INT UNSIGNED NOT NULL AUTO_INCREMENT,
    checkup INT UNSIGNED NOT NULL,
    answer VARCHAR(64) NOT NULL,
    PRIMARY KEY (id),
    INDEX (checkup)
) CHARACTER SET utf8 COLLATE utf8_general_ci;
#
CREATE TABLE steps (
    id INT UNSIGNED NOT NULL AUTO_INCREMENT,
    template INT UNSIGNED NOT NULL,
    checkup INT UNSIGNED NOT NULL,
    order_index INT UNSIGNED NOT NULL,
    timeout FLOAT NOT NULL,
    confirm TINYINT UNSIGNED NOT NULL,
    message VARCHAR(512) NOT NULL,
    PRIMARY KEY (id)
) CHARACTER SET utf8 COLLATE utf8_general_ci;
#
CREATE TABLE tests (
    id INT UNSIGNED NOT NULL AUTO_INCREMENT,
    line INT UNSIGNED NOT NULL,
    user INT UNSIGNED NOT NULL,
    date DATETIME NOT NULL DEFAULT NOW(),
    hdate DATETIME NULL DEFAULT NULL,
    PRIMARY KEY (id),
    INDEX (line)
) ENGINE = MyISAM CHARACTER SET utf8 COLLATE utf8_general_ci;
#
CREATE TABLE assistants (
    test INT UNSIGNED NOT NULL,
    user INT UNSIGNED NOT NULL,
    INDEX (test)
) CHARACTER SET utf8 COLLATE utf8_general_ci;
#
CREATE TABLE samples (
    test INT UNSIGNED NOT NULL,
    checkup INT UNSIGNED NOT NULL,
    accuracy FLOAT NOT NULL,
    crc INT UNSIGNED NOT NULL,
    lost INT UNSIGNED NOT NULL DEFAULT 0,
    INDEX (test, checkup)
) CHARACTER SET utf8 COLLATE utf8_general_ci;
#
CREATE TABLE data (
    test INT UNSIGNED NOT NULL,
    checkup INT UNSIGNED NOT NULL,
    value FLOAT NOT NULL,
    time FLOAT NOT NULL,
    INDEX (test, checkup)
) CHARACTER SET utf8 COLLATE utf8_general_ci;
#
CREATE TABLE responses (
    test INT UNSIGNED NOT NULL,
    checkup INT UNSIGNED NOT NULL,
    answer INT UNSIGNED NOT NULL,
    INDEX (test, checkup)
) CHARACTER SET utf8 COLLATE utf8_general_ci;
