CREATE TABLE settings (
    name VARCHAR(32) NOT NULL,
    value VARCHAR(128) NOT NULL
);
#
CREATE TABLE users (
    id INT UNSIGNED NOT NULL,
    type TINYINT UNSIGNED NOT NULL,
    unused TINYINT UNSIGNED NOT NULL DEFAULT 0,
    login VARCHAR(64) NOT NULL,
    pass VARCHAR(64) NOT NULL,
    name VARCHAR(64) NOT NULL,
    description VARCHAR(256) NOT NULL
);
#
CREATE TABLE categories (
    id INT UNSIGNED NOT NULL,
    owner INT UNSIGNED NOT NULL,
    name VARCHAR(256) NOT NULL
);
#
CREATE TABLE objects (
    id INT UNSIGNED NOT NULL,
    category INT UNSIGNED NOT NULL,
    name VARCHAR(128) NOT NULL,
    label BIGINT UNSIGNED,
    latitude FLOAT NOT NULL,
    longitude FLOAT NOT NULL,
    address VARCHAR(256) NOT NULL,
    description VARCHAR(256) NOT NULL,
    repeat_type INT DEFAULT 0,
    repeat_value INT UNSIGNED DEFAULT 0,
    identify BIGINT UNSIGNED DEFAULT 0
);
#
CREATE TABLE objectlines (
    id INT UNSIGNED NOT NULL,
    object INT UNSIGNED NOT NULL,
    template INT UNSIGNED NOT NULL,
    name VARCHAR(128) NOT NULL,
    input_pressure FLOAT NOT NULL,
    input_deviation FLOAT NOT NULL,
    output_pressure FLOAT NOT NULL,
    output_deviation FLOAT NOT NULL
);
#
CREATE TABLE Keywords (
    id INT UNSIGNED NOT NULL,
    line INT UNSIGNED NOT NULL,
    keyline VARCHAR(64) NOT NULL,
    word VARCHAR(64) NOT NULL
);
#
CREATE TABLE lineregulators (
    id INT UNSIGNED NOT NULL,
    line INT UNSIGNED NOT NULL,
    device INT UNSIGNED NOT NULL,
    regulator INT UNSIGNED NOT NULL,
    out_pressure FLOAT NOT NULL,
    valve_volume FLOAT NOT NULL
);
#
CREATE TABLE linelockers (
    id INT UNSIGNED NOT NULL,
    line INT UNSIGNED NOT NULL,
    device INT UNSIGNED NOT NULL,
    locker INT UNSIGNED NOT NULL,
    lo_pressure FLOAT NOT NULL,
    hi_pressure FLOAT NOT NULL,
    valve_volume FLOAT NOT NULL,
    membrane_volume FLOAT NOT NULL
);
#
CREATE TABLE LineDumpers (
    id INT UNSIGNED NOT NULL,
    line INT UNSIGNED NOT NULL,
    device INT UNSIGNED NOT NULL,
    dumper INT UNSIGNED NOT NULL,
    open_pressure FLOAT NOT NULL,
    close_pressure FLOAT NOT NULL,
    valve_volume FLOAT NOT NULL
);
#
CREATE TABLE linevalves (
    id INT UNSIGNED NOT NULL,
    line INT UNSIGNED NOT NULL,
    device INT UNSIGNED NOT NULL,
    volume FLOAT NOT NULL
);
#
CREATE TABLE regulators (
    id INT UNSIGNED NOT NULL,
    name VARCHAR(64) NOT NULL,
    normal_deviation FLOAT NOT NULL,
    dead_deviation FLOAT NOT NULL
);
#
CREATE TABLE lockers (
    id INT UNSIGNED NOT NULL,
    name VARCHAR(64) NOT NULL,
    lo_deviation FLOAT NOT NULL,
    hi_deviation FLOAT NOT NULL
);
#
CREATE TABLE dumpers (
    id INT UNSIGNED NOT NULL,
    name VARCHAR(64) NOT NULL,
    open_deviation FLOAT NOT NULL,
    close_deviation FLOAT NOT NULL
);
#
CREATE TABLE templates (
    id INT UNSIGNED NOT NULL,
    name VARCHAR(128) NOT NULL,
    description VARCHAR(256) NOT NULL,
    edit_date DATETIME NOT NULL
);
#
CREATE TABLE devices (
    id INT UNSIGNED NOT NULL,
    template INT UNSIGNED NOT NULL,
    type TINYINT UNSIGNED NOT NULL,
    name VARCHAR(128) NOT NULL
);
#
CREATE TABLE checks (
    id INT UNSIGNED NOT NULL,
    template INT UNSIGNED NOT NULL,
    name VARCHAR(256) NOT NULL,
    device INT UNSIGNED NOT NULL,
    parameter TINYINT UNSIGNED NOT NULL,
    diagram_visible TINYINT UNSIGNED NOT NULL,
    protocol_visible TINYINT UNSIGNED NOT NULL
);
#
CREATE TABLE answers (
    id INT UNSIGNED NOT NULL,
    checkup INT UNSIGNED NOT NULL,
    answer VARCHAR(64) NOT NULL
);
#
CREATE TABLE steps (
    id INT UNSIGNED NOT NULL,
    template INT UNSIGNED NOT NULL,
    checkup INT UNSIGNED NOT NULL,
    order_index INT UNSIGNED NOT NULL,
    timeout FLOAT NOT NULL,
    confirm TINYINT UNSIGNED NOT NULL,
    message VARCHAR(512) NOT NULL
);
