// SPDX-License-Identifier: GPL-2.0-only
/*
 * A stand-in battery driver for corvelle's VM test, modelled on the fuel
 * gauges and charger drivers of the phones corvelle serves: it registers
 * the power supplies "battery" (status, current_now, capacity) and "bms"
 * (capacity, capacity_raw and real_capacity as device attributes), whose
 * readings the test sets at run time through this module's parameters.
 *
 * battery/capacity behaves as the charger drivers' does: a write (through
 * the power-supply core's own store, so the kernel parses it) sets an
 * override that reads back from then on; without one the driver reports
 * the gauge's own whole percent (bms/capacity). What a negative figure does
 * is the charger's variant, write_mode: 0 clears the override (CAF's
 * smb5-lib and smb-lib), 1 ignores it and the override stays (Xiaomi's
 * sm8250 smb5-lib), 2 keeps it as 0 (another Xiaomi smb5-lib), 3 keeps it
 * as written, -1 and all (a driver that keeps the figure until its next
 * poll). The driver counts the writes, so the test can follow the daemon's
 * cycles.
 *
 * The gauge: real_capacity is its state of charge, a whole percent, shown
 * as bms/real_capacity; bms/capacity shows it gauge_lag points lower (fg-gen4
 * in scale mode), and 0 while vbatt_low is set (the battery at its cutoff
 * voltage, the driver asking for a clean shutdown, which fg-gen4 does at any
 * charge). With qgauge_hold, bms/capacity shows 1 while capacity_raw is
 * below 100 (QGauge holds 1 % while the voltage is above the cutoff). While
 * gauge_fails is set, reading bms/capacity fails with EIO. capacity_raw is its
 * level in hundredths, which bms/capacity_raw shows on the scale raw_scale
 * chooses: 0 hundredths, or the figure as set (an error code such as
 * -10700 or INT_MIN), 1 the 0-255 byte of the gen 3 and gen 4 gauges, 2
 * hundredths while charging and the whole percent times 100 otherwise.
 *
 * The end of a charge, as the gauges flag it before their precise figure
 * gets to full. charge_full picks the gauge's full flag: 1 QGauge's
 * (qpnp-qg), set once the charger says Full with real_capacity (its msoc)
 * at 99 or more, kept through a maintenance recharge and cleared once it is
 * unplugged (Discharging) or real_capacity falls below its recharge SOC of
 * 95; 2 Xiaomi's bq27z561, set once the charger says Full with
 * capacity_raw at 9800 or more and cleared once it no longer says Full and
 * capacity_raw is at 9750 or less, unplugged or not. While the flag is set
 * bms/capacity shows 100 (the bq27z561 99 from 9751 to 9800) and
 * capacity_raw and real_capacity stay where they are. The flag follows the
 * readings as the gauge's status-change work does, looked at whenever the
 * gauge is read; choosing a gauge starts with it clear. With ffc_smooth,
 * bms/capacity shows 100 while the status is Charging, current flows in
 * (current_now below zero, as Xiaomi's smb5 counts it) and capacity_raw is
 * at 9900 or more: bq27z561's fast-charge smoothing, ahead of termination.
 * While termination_wa is set, battery/status reads Full whatever status
 * says: the charger's termination workaround (stock smb5-lib on PM8150B,
 * PM7250B, PM6150) has suspended its input after the charge ended, and the
 * battery discharges under Full (current_now, as the test sets it, below
 * zero: stock smb5 counts a current into the battery as positive).
 *
 * Load-time options: read_only_capacity=1 makes capacity a property the
 * driver does not let anyone write (the core then gives it no write bit);
 * bms=0 registers no bms at all; bms_raw=0, bms_percent=0 and
 * bms_capacity=0 leave out capacity_raw, real_capacity or capacity.
 * Writing anything to unregister_bms unregisters the bms device while the
 * daemon runs.
 */
#include <linux/err.h>
#include <linux/module.h>
#include <linux/moduleparam.h>
#include <linux/platform_device.h>
#include <linux/power_supply.h>
#include <linux/sysfs.h>

/* The readings, as the test sets them. */
static int status = POWER_SUPPLY_STATUS_DISCHARGING;
module_param(status, int, 0644);
MODULE_PARM_DESC(status, "battery/status: 1 Charging, 2 Discharging, 3 Not charging, 4 Full");
static int current_now = 250000;
module_param(current_now, int, 0644);
MODULE_PARM_DESC(current_now, "battery/current_now in microamperes");
static bool overridden;
module_param(overridden, bool, 0444);
MODULE_PARM_DESC(overridden, "battery/capacity shows an override, not the gauge's own percent");
static int capacity;
module_param(capacity, int, 0444);
MODULE_PARM_DESC(capacity, "battery/capacity's override, while there is one");
static int capacity_raw = 5000;
module_param(capacity_raw, int, 0644);
MODULE_PARM_DESC(capacity_raw, "the gauge's level in hundredths of a percent");
static int real_capacity = 50;
module_param(real_capacity, int, 0644);
MODULE_PARM_DESC(real_capacity, "the gauge's whole percent: bms/capacity, bms/real_capacity");
static int gauge_lag;
module_param(gauge_lag, int, 0644);
MODULE_PARM_DESC(gauge_lag, "how many points bms/capacity shows below real_capacity");
static bool vbatt_low;
module_param(vbatt_low, bool, 0644);
MODULE_PARM_DESC(vbatt_low, "the battery at its cutoff voltage: bms/capacity shows 0");
static int write_mode;
module_param(write_mode, int, 0444);
MODULE_PARM_DESC(write_mode, "a negative write: 0 clears the override, 1 is ignored, 2 is kept as 0, 3 is kept");
static bool qgauge_hold;
module_param(qgauge_hold, bool, 0644);
MODULE_PARM_DESC(qgauge_hold, "bms/capacity shows 1 while capacity_raw is below 100");
static bool gauge_fails;
module_param(gauge_fails, bool, 0644);
MODULE_PARM_DESC(gauge_fails, "reading bms/capacity fails with EIO");
static int raw_scale;
module_param(raw_scale, int, 0644);
MODULE_PARM_DESC(raw_scale, "bms/capacity_raw: 0 hundredths, 1 the 0-255 byte, 2 hundredths while charging");
static bool ffc_smooth;
module_param(ffc_smooth, bool, 0644);
MODULE_PARM_DESC(ffc_smooth, "bms/capacity shows 100 while charging at 9900 or more, current flowing in");
static bool termination_wa;
module_param(termination_wa, bool, 0644);
MODULE_PARM_DESC(termination_wa, "battery/status reads Full: the termination workaround has suspended the input");
static bool full_flag;
module_param(full_flag, bool, 0444);
MODULE_PARM_DESC(full_flag, "the gauge's full flag, as charge_full's gauge has set it");
static int charge_full;
/* A gauge chosen starts with its flag clear. */
static int charge_full_set(const char *value, const struct kernel_param *kp)
{
	WRITE_ONCE(full_flag, false);
	return param_set_int(value, kp);
}
static const struct kernel_param_ops charge_full_ops = {
	.set = charge_full_set,
	.get = param_get_int,
};
module_param_cb(charge_full, &charge_full_ops, &charge_full, 0644);
MODULE_PARM_DESC(charge_full, "the gauge's full flag at the end of a charge: 0 none, 1 QGauge's, 2 bq27z561's");
static unsigned int capacity_writes;
module_param(capacity_writes, uint, 0444);
MODULE_PARM_DESC(capacity_writes, "writes of battery/capacity taken so far");

/* What is there, fixed at load time. */
static bool read_only_capacity;
module_param(read_only_capacity, bool, 0444);
static bool bms = true;
module_param(bms, bool, 0444);
static bool bms_raw = true;
module_param(bms_raw, bool, 0444);
static bool bms_percent = true;
module_param(bms_percent, bool, 0444);
static bool bms_capacity = true;
module_param(bms_capacity, bool, 0444);

/* battery/status as the charger reports it. */
static int charger_status(void)
{
	return READ_ONCE(termination_wa) ? POWER_SUPPLY_STATUS_FULL : READ_ONCE(status);
}

/* The gauge's full flag, from the readings as they are now. */
static bool update_full_flag(int raw)
{
	const int now = charger_status();
	const int soc = READ_ONCE(real_capacity);
	bool full = READ_ONCE(full_flag);

	switch (READ_ONCE(charge_full)) {
	case 1:
		if (!full)
			full = now == POWER_SUPPLY_STATUS_FULL && soc >= 99;
		else if (now != POWER_SUPPLY_STATUS_FULL)
			full = now != POWER_SUPPLY_STATUS_DISCHARGING && soc >= 95;
		break;
	case 2:
		if (!full)
			full = now == POWER_SUPPLY_STATUS_FULL && raw >= 9800;
		else if (now != POWER_SUPPLY_STATUS_FULL)
			full = raw > 9750;
		break;
	default:
		full = false;
	}
	WRITE_ONCE(full_flag, full);
	return full;
}

/* The gauge's own whole percent, as bms/capacity shows it. */
static int gauge_percent(void)
{
	const int raw = READ_ONCE(capacity_raw);

	if (READ_ONCE(vbatt_low))
		return 0;
	if (update_full_flag(raw)) {
		if (READ_ONCE(charge_full) != 2 || raw > 9800)
			return 100;
		if (raw > 9750)
			return 99;
	}
	if (READ_ONCE(ffc_smooth) && charger_status() == POWER_SUPPLY_STATUS_CHARGING &&
	    READ_ONCE(current_now) < 0 && raw >= 9900)
		return 100;
	if (READ_ONCE(qgauge_hold) && raw >= 0 && raw < 100)
		return 1;
	return max(READ_ONCE(real_capacity) - READ_ONCE(gauge_lag), 0);
}

static struct platform_device *parent;
static struct power_supply *battery_supply;
static struct power_supply *bms_supply;

static const enum power_supply_property battery_properties[] = {
	POWER_SUPPLY_PROP_STATUS,
	POWER_SUPPLY_PROP_CURRENT_NOW,
	POWER_SUPPLY_PROP_CAPACITY,
};

static int battery_get(struct power_supply *psy, enum power_supply_property psp,
		       union power_supply_propval *val)
{
	switch (psp) {
	case POWER_SUPPLY_PROP_STATUS:
		val->intval = charger_status();
		return 0;
	case POWER_SUPPLY_PROP_CURRENT_NOW:
		val->intval = READ_ONCE(current_now);
		return 0;
	case POWER_SUPPLY_PROP_CAPACITY:
		val->intval = READ_ONCE(overridden) ? READ_ONCE(capacity) : gauge_percent();
		return 0;
	default:
		return -EINVAL;
	}
}

static int battery_set(struct power_supply *psy, enum power_supply_property psp,
		       const union power_supply_propval *val)
{
	if (psp != POWER_SUPPLY_PROP_CAPACITY || read_only_capacity)
		return -EINVAL;
	WRITE_ONCE(capacity_writes, READ_ONCE(capacity_writes) + 1);
	if (val->intval >= 0 || write_mode == 3) {
		WRITE_ONCE(capacity, val->intval);
		WRITE_ONCE(overridden, true);
	} else if (write_mode == 0) {
		WRITE_ONCE(overridden, false);
	} else if (write_mode == 2) {
		WRITE_ONCE(capacity, 0);
		WRITE_ONCE(overridden, true);
	}
	return 0;
}

static int battery_writeable(struct power_supply *psy, enum power_supply_property psp)
{
	return psp == POWER_SUPPLY_PROP_CAPACITY && !read_only_capacity;
}

static const struct power_supply_desc battery_desc = {
	.name = "battery",
	.type = POWER_SUPPLY_TYPE_BATTERY,
	.properties = battery_properties,
	.num_properties = ARRAY_SIZE(battery_properties),
	.get_property = battery_get,
	.set_property = battery_set,
	.property_is_writeable = battery_writeable,
};

static ssize_t capacity_raw_show(struct device *dev, struct device_attribute *attr, char *buf)
{
	const int level = READ_ONCE(capacity_raw);

	switch (READ_ONCE(raw_scale)) {
	case 1:
		return sysfs_emit(buf, "%d\n", DIV_ROUND_CLOSEST(level * 255, 10000));
	case 2:
		if (charger_status() != POWER_SUPPLY_STATUS_CHARGING)
			return sysfs_emit(buf, "%d\n", READ_ONCE(real_capacity) * 100);
		fallthrough;
	default:
		return sysfs_emit(buf, "%d\n", level);
	}
}
static DEVICE_ATTR_RO(capacity_raw);

static ssize_t capacity_show(struct device *dev, struct device_attribute *attr, char *buf)
{
	if (READ_ONCE(gauge_fails))
		return -EIO;
	return sysfs_emit(buf, "%d\n", gauge_percent());
}
static DEVICE_ATTR_RO(capacity);

static ssize_t real_capacity_show(struct device *dev, struct device_attribute *attr, char *buf)
{
	return sysfs_emit(buf, "%d\n", READ_ONCE(real_capacity));
}
static DEVICE_ATTR_RO(real_capacity);

static struct attribute *bms_attributes[] = {
	&dev_attr_capacity_raw.attr,
	&dev_attr_real_capacity.attr,
	&dev_attr_capacity.attr,
	NULL,
};

static umode_t bms_attribute_visible(struct kobject *kobj, struct attribute *attr, int n)
{
	if (attr == &dev_attr_capacity_raw.attr)
		return bms_raw ? attr->mode : 0;
	if (attr == &dev_attr_capacity.attr)
		return bms_capacity ? attr->mode : 0;
	return bms_percent ? attr->mode : 0;
}

static const struct attribute_group bms_group = {
	.attrs = bms_attributes,
	.is_visible = bms_attribute_visible,
};
static const struct attribute_group *bms_groups[] = { &bms_group, NULL };

static const enum power_supply_property bms_properties[] = {
	POWER_SUPPLY_PROP_PRESENT,
};

static int bms_get(struct power_supply *psy, enum power_supply_property psp,
		   union power_supply_propval *val)
{
	if (psp != POWER_SUPPLY_PROP_PRESENT)
		return -EINVAL;
	val->intval = 1;
	return 0;
}

static const struct power_supply_desc bms_desc = {
	.name = "bms",
	.type = POWER_SUPPLY_TYPE_UNKNOWN,
	.properties = bms_properties,
	.num_properties = ARRAY_SIZE(bms_properties),
	.get_property = bms_get,
};

/* Writing anything here takes the bms device away, as a driver that fails would. */
static int unregister_bms_set(const char *value, const struct kernel_param *kp)
{
	if (bms_supply) {
		power_supply_unregister(bms_supply);
		bms_supply = NULL;
	}
	return 0;
}
static const struct kernel_param_ops unregister_bms_ops = {
	.set = unregister_bms_set,
};
module_param_cb(unregister_bms, &unregister_bms_ops, NULL, 0200);

static int __init test_battery_init(void)
{
	struct power_supply_config battery_config = {};
	struct power_supply_config bms_config = { .attr_grp = bms_groups };

	parent = platform_device_register_simple("corvelle-test-battery", PLATFORM_DEVID_NONE,
						 NULL, 0);
	if (IS_ERR(parent))
		return PTR_ERR(parent);
	battery_supply = power_supply_register(&parent->dev, &battery_desc, &battery_config);
	if (IS_ERR(battery_supply)) {
		platform_device_unregister(parent);
		return PTR_ERR(battery_supply);
	}
	if (bms) {
		bms_supply = power_supply_register(&parent->dev, &bms_desc, &bms_config);
		if (IS_ERR(bms_supply)) {
			power_supply_unregister(battery_supply);
			platform_device_unregister(parent);
			return PTR_ERR(bms_supply);
		}
	}
	return 0;
}

static void __exit test_battery_exit(void)
{
	if (bms_supply)
		power_supply_unregister(bms_supply);
	power_supply_unregister(battery_supply);
	platform_device_unregister(parent);
}

module_init(test_battery_init);
module_exit(test_battery_exit);
MODULE_DESCRIPTION("Stand-in battery and bms power supplies for corvelle's VM test");
MODULE_LICENSE("GPL");
