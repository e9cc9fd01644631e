// A law that reads a setting straight from the record: the check must refuse it.
int layers(const Context& ctx) {
    return ctx.Settings.WindSkill * 2;
}
